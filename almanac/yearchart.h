// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The year drawn: day by day, the local times of sunrise and sunset as the sheet gives them and
// of the twilights' beginning and end, polar days and nights, and the year's solstices.

#include <array>
#include <optional>
#include <vector>

#include "almanac/daychart.h"
#include "almanac/sunofday.h"
#include "astro/calendar.h"
#include "astro/place.h"
#include "astro/timezone.h"

namespace almanix {

// The sun above one altitude in a local day: from its crossing rising to its crossing setting,
// in minutes of the wall clock from the day's 00:00 (0 to 1440).
struct SunAbove {
    std::optional<Extended> rises;
    std::optional<Extended> sets;
    bool allDay = false; // without a crossing: above it all day (false: below)
};

// The lights that begin when the sun rises through an altitude, in SunAbove arrays.
inline constexpr std::array<SkyLight, 4> kRisingLights{SkyLight::Astronomical, SkyLight::Nautical,
                                                       SkyLight::Civil, SkyLight::Day};

struct YearChartDay {
    CalendarDate date{};
    // The sun above the altitude beginning each of kRisingLights: the twilights' dawn and dusk
    // (DaySky's), sunrise and sunset (the sheet's, SunOfDay).
    std::array<SunAbove, 4> above;
    PolarDay polar = PolarDay::None;
    int utOffsetMinutes = 0; // the wall clock's offset at the day's noon
};

struct YearChart {
    int year = 0;
    std::vector<YearChartDay> days; // every day of the year, from 1 January
    // Day of the year (0 for 1 January) of the June and December solstices, local dates.
    int juneSolstice = 0;
    int decemberSolstice = 0;
};

// The chart of year at place on the wall clock of zone; empty outside the whole years the sheet
// covers (FirstGregorianYear to LastSupportedYear) or for a place not on the Earth.
std::optional<YearChart> ComputeYearChart(int year, const Place& place, const TimeZone& zone);

} // namespace almanix
