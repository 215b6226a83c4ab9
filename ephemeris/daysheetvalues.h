// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <vector>

#include "almanac/regions.h"
#include "almanac/sunofday.h"
#include "astro/place.h"
#include "astro/types.h"

namespace almanix {

struct DaySheet;

struct DaySheetValues {
    // A holiday as the sheet lists it: its label ("Pâques : ") and its date.
    struct Holiday {
        QString label;
        QDate date;
        bool movable = false; // follows Easter
    };

    // A moment beyond the day (a principal phase, an equinox): its name and local date and time.
    struct Instant {
        QString name;
        QDate date;
        QTime time;
    };

    QDate day;                                    // today, local
    Hemisphere hemisphere = Hemisphere::Northern; // of the place
    std::array<Holiday, 5> movableFeasts;         // Easter and the feasts that follow it
    std::array<Holiday, 8> fixedHolidays;
    std::vector<Holiday> regionalHolidays; // the region's own, in date order, movable or not
    int daysElapsed = 0;                   // today included
    int daysRemaining = 0;                 // after today
    int weekNumber = 0;
    QString nameDays;
    QString city; // without blanks around; empty when the place has no name
    // Local times of the sun's rise, highest point and set; the rise and set are empty when the
    // sun does not cross the horizon that day.
    std::optional<QTime> sunrise;
    QTime solarNoon;
    std::optional<QTime> sunset;
    double noonAltitude = 0; // of the sun's centre at solar noon, degrees
    PolarDay polar = PolarDay::None;
    QString polarName;              // "Jour polaire", "Nuit polaire" or empty
    TDateTime moonMoment = 0;       // the local moment the moon picture shows
    Extended moonPhaseAngle = 0;    // at moonMoment, degrees: + waxing, - waning
    QString moonPhaseName;          // of today's midnight
    double illuminatedFraction = 0; // of the moon at moonMoment, 0..1
    std::optional<QDate> nextFullMoon;

    // The sky of the day, local times; empty where the day has no such event.
    std::array<std::optional<QTime>, 3> dawns; // civil, nautical, astronomical
    std::array<std::optional<QTime>, 3> dusks;
    // The blue and golden hours: when each begins and ends, morning and evening.
    struct Span {
        std::optional<QTime> start;
        std::optional<QTime> end;
        bool startsDayBefore = false; // the start is the day before's
    };
    struct LightHours {
        Span morning;
        Span evening;
    };
    LightHours blueHour;
    LightHours goldenHour;
    double dayLengthSeconds = 0;       // the shown sunset minus the shown sunrise, or the daylight
    double dayLengthChangeSeconds = 0; // against the day before
    std::optional<QTime> moonrise;
    std::optional<QTime> moonTransit;
    std::optional<QTime> moonset;
    std::array<Instant, 4> nextPhases; // the next four principal phases, in their order
    int seasonsYear = 0;
    std::array<Instant, 4> seasons; // the year's equinoxes and solstices, named where the place is

    // A moment of an eclipse of the sun seen here ("Début"), with the sun's altitude then.
    struct EclipseContact {
        Instant moment;
        double altitude = 0; // of the sun's centre, degrees
        bool aboveHorizon = false;
    };
    struct SolarEclipseHere {
        QString kind;  // "partielle"
        QString title; // "Éclipse partielle de soleil"
        Instant peak;
        double obscuration = 0;               // of the sun's disc at the peak, 0..1
        std::vector<EclipseContact> contacts; // in their order, the peak among them
    };
    // A phase of an eclipse of the moon, named by its kind ("pénombrale"), from start to end.
    struct EclipsePhase {
        QString kind;
        Instant start;
        Instant end;
    };
    struct LunarEclipse {
        QString kind;
        QString title; // "Éclipse totale de lune"
        Instant peak;
        std::vector<EclipsePhase> phases; // penumbral, then partial and total where it has them
        QString seen; // how much of it the place sees, "partiellement visible ici (100 min)"
    };
    // The next eclipse of the sun seen from the place and the next of the moon; none past the
    // days the model covers.
    std::optional<SolarEclipseHere> solarEclipseHere;
    std::optional<LunarEclipse> lunarEclipse;
};

// The day model `day` in the window's terms, with `city` for the sun box.
DaySheetValues DaySheetValuesOf(const DaySheet& day, const QString& city);

// The sheet of the instant `now` at place, for the city of that name, with the holidays of
// region, on the session's local time (platform::SystemZone()): ComputeDaySheet() laid out by
// DaySheetValuesOf(). Empty when the local day lies outside the days the model covers.
std::optional<DaySheetValues> DaySheetValuesFor(const Place& place, const QString& city,
                                                Region region, const QDateTime& now);

} // namespace almanix
