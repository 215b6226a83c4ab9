#pragma once

// Everything the day sheet shows for one day and place, computed once.

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "astro/solar.h"
#include "astro/types.h"
#include "lunar/moonphase.h"

namespace almanix::sheet {

struct SheetHoliday {
    QString name; // without the trailing " : "
    QDate date;
};

struct SheetDay {
    QDate date;           // the local calendar day
    QDateTime instant;    // local; the moment of the positions and the phase angle
    TDateTime instantT;   // the same as a local TDateTime
    double latitude;      // degrees, north positive
    double longitudeEast; // degrees, east positive
    int utcOffsetMinutes; // local time minus UT at the instant

    // Sunrise, solar noon, sunset as UT TDateTimes; empty when the sun does not cross.
    std::array<std::optional<TDateTime>, 3> sunEvents;
    std::optional<QString> sunError;

    int week;
    int daysElapsed;
    int daysRemaining;

    TCelestialPosition sun;
    TCelestialPosition moon;
    Extended phaseAngle; // degrees, signed, at the instant
    Extended moonAge;    // days, at the instant
    double illuminatedFraction;
    TPhaseOctant phaseOctant; // at the day's 00:00
    QString phaseName;

    QDate easter;
    std::vector<SheetHoliday> holidays; // the 13 of the day sheet, in its order
    QString nameDays;
};

// The day sheet of the local day holding `instant` at a place (east-positive longitude).
SheetDay ComputeSheetDay(const QDateTime& instant, double latitude, double longitudeEast);

} // namespace almanix::sheet
