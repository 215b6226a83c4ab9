#pragma once

// What the day sheet shows for a moment and a place, as plain values: the window only lays
// them out. They are the day model of almanac/daysheet.h, the one computation that
// almanix-sheet prints too, in Qt's types.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <array>
#include <optional>

#include "astro/types.h"
#include "settings/position.h"

namespace almanix {

struct DaySheet;

struct DaySheetValues {
    // A holiday as the sheet lists it: its label ("Pâques : ") and its date.
    struct Holiday {
        QString label;
        QDate date;
    };

    QDate day;                            // today, local
    std::array<Holiday, 5> movableFeasts; // Easter and the feasts that follow it
    std::array<Holiday, 8> fixedHolidays;
    int daysElapsed = 0;   // today included
    int daysRemaining = 0; // after today
    int weekNumber = 0;
    QString nameDays;
    QString city;
    // Local times of the sun's rise, highest point and set; empty when the sun does not cross
    // its reference altitude that day (polar day or night).
    std::optional<QTime> sunrise;
    std::optional<QTime> solarNoon;
    std::optional<QTime> sunset;
    TDateTime moonMoment = 0; // the local moment the moon picture shows
    QString moonPhaseName;    // of today's midnight

    bool sunTimeMissing() const { return !sunrise || !solarNoon || !sunset; }
};

// The day model `day` in the window's terms, with `city` for the sun box.
DaySheetValues DaySheetValuesOf(const DaySheet& day, const QString& city);

// The sheet of the instant `now` at position, for the city of that name, on the session's
// local time (platform::SystemZone()): ComputeDaySheet() laid out by DaySheetValuesOf(). Empty
// when the local day lies outside the days the model covers.
std::optional<DaySheetValues> DaySheetValuesFor(const Position& position, const QString& city,
                                                const QDateTime& now);

} // namespace almanix
