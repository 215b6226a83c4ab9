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

    // A moment beyond the day (a principal phase, an equinox): its name and local date and time.
    struct Instant {
        QString name;
        QDate date;
        QTime time;
    };

    QDate day;                            // today, local
    double latitude = 0;                  // of the place, degrees, north positive
    std::array<Holiday, 5> movableFeasts; // Easter and the feasts that follow it
    std::array<Holiday, 8> fixedHolidays;
    std::vector<Holiday> regionalHolidays; // the region's own, in date order
    int daysElapsed = 0;                   // today included
    int daysRemaining = 0;                 // after today
    int weekNumber = 0;
    QString nameDays;
    QString city;
    // Local times of the sun's rise, highest point and set; empty when the sun does not cross
    // its reference altitude that day (polar day or night).
    std::optional<QTime> sunrise;
    std::optional<QTime> solarNoon;
    std::optional<QTime> sunset;
    TDateTime moonMoment = 0;       // the local moment the moon picture shows
    QString moonPhaseName;          // of today's midnight
    double illuminatedFraction = 0; // of the moon at moonMoment, 0..1
    std::optional<QDate> nextFullMoon;

    // The sky of the day, local times; empty where the day has no such event.
    std::array<std::optional<QTime>, 3> dawns; // civil, nautical, astronomical
    std::array<std::optional<QTime>, 3> dusks;
    std::optional<double> dayLengthSeconds;       // sunset minus sunrise
    std::optional<double> dayLengthChangeSeconds; // against the day before
    std::optional<QTime> moonrise;
    std::optional<QTime> moonTransit;
    std::optional<QTime> moonset;
    std::array<Instant, 4> nextPhases; // the next four principal phases, in their order
    int seasonsYear = 0;
    std::array<Instant, 4> seasons; // the year's equinoxes and solstices, named where the place is

    bool sunTimeMissing() const { return !sunrise || !solarNoon || !sunset; }
};

// The day model `day` in the window's terms, with `city` for the sun box.
DaySheetValues DaySheetValuesOf(const DaySheet& day, const QString& city);

// The sheet of the instant `now` at position, for the city of that name, with the holidays of
// region, on the session's local time (platform::SystemZone()): ComputeDaySheet() laid out by
// DaySheetValuesOf(). Empty when the local day lies outside the days the model covers.
std::optional<DaySheetValues> DaySheetValuesFor(const Position& position, const QString& city,
                                                Region region, const QDateTime& now);

} // namespace almanix
