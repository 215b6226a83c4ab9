// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Everything the day sheet shows for one moment at one place, computed at once into plain
// values (UTF-8 text, dates, numbers) for the "Ephéméride" window and almanix-sheet to lay out.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "almanac/daysky.h"
#include "almanac/regions.h"
#include "almanac/sunofday.h"
#include "astro/calendar.h"
#include "astro/datetime.h"
#include "astro/place.h"
#include "astro/solar.h"
#include "astro/timezone.h"
#include "lunar/moonphase.h"

namespace almanix {

struct SheetHoliday {
    std::string label; // as the sheet writes it: "Pâques : "
    CalendarDate date;
    bool movable = false;  // follows Easter
    bool regional = false; // one of the region's own, not of all France
};

struct DaySheet {
    // The wall clock the sheet is read on; it outlives the sheet.
    const TimeZone* zone = &UtcZone();
    WallTime instant;        // the moment on that wall clock
    CalendarDate date;       // its local day
    int utOffsetSeconds = 0; // the local wall clock minus UT at the moment
    Place place{};

    // Sunrise, solar noon and sunset, polar day or night, and the day's length.
    SunOfDay daylight;
    // The length's change against the day before, in seconds.
    Extended dayLengthChangeSeconds = 0;
    int week = 0;
    int daysElapsed = 0;
    int daysRemaining = 0;

    // At the moment, its local wall-clock TDateTime taken as the theories' time.
    TCelestialPosition sun{};
    TCelestialPosition moon{};
    Extended phaseAngle = 0;          // degrees, signed: + waxing, - waning
    Extended moonAge = 0;             // days since new moon
    Extended illuminatedFraction = 0; // 0..1
    // At the local day's 00:00, as the window names it.
    TPhaseOctant phaseOctant = poNewMoon;
    std::string phaseName;

    CalendarDate easter;
    // The public holidays of the year as the law made them that year (holidayhistory.h): the
    // movable feasts, then the fixed days (since 1982 the thirteen of the sheet), then the
    // region's own in date order. Years before 1802 have none.
    Region region = DefaultRegion;
    std::vector<SheetHoliday> holidays;
    std::string nameDays;

    // Twilights, day length, moonrise, transit and set, next phases, seasons.
    DaySky sky;
    // The next eclipses after the moment.
    DayEclipses eclipses;

    // The wall-clock time of a UT instant of the sheet (an event's), as the sheet shows it.
    WallTime LocalTime(TDateTime ut) const { return ToLocal(ut, *zone); }
    WallTime LocalTime(UtInstant ut) const { return ToLocal(ut, *zone); }
};

// The day sheet of the UT instant `ut` at `place`, in local time of `zone`, with the holidays of
// `region`. Empty when the local day lies outside the Gregorian calendar's days up to 9999
// (1582-10-15 to 9999-12-31), or when the place is not on the Earth (Place::onEarth). A caller
// going through consecutive days passes the same carry for each (see SkyCarry).
std::optional<DaySheet> ComputeDaySheet(UtInstant ut, const Place& place, const TimeZone& zone,
                                        Region region = DefaultRegion, SkyCarry* carry = nullptr);

} // namespace almanix
