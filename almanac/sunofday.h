// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sun of the sheet's day: sunrise, solar noon and sunset within the local day, polar day
// or night, and the time the sun is up in that day.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "astro/datetime.h"
#include "astro/place.h"
#include "astro/riseset.h"
#include "astro/skyevent.h"
#include "astro/sunday.h"
#include "astro/sunsamples.h"
#include "astro/timezone.h"

namespace almanix {

// A day on which the sun neither rises nor sets.
enum class PolarDay : std::uint8_t {
    None,
    Day,   // its centre stays above -0.8333 degrees all the local day
    Night, // it stays below
};

struct SunOfDay {
    // Rise, highest point and set, in this order, each within the local day (from its 00:00 to
    // the next day's on the wall clock): the first sunrise; the upper transit; the first sunset
    // after the sunrise, or the first sunset where none follows it. Without one: AlwaysAbove or
    // AlwaysBelow on a polar day or night, NotThisDay otherwise.
    std::array<SkyEvent, 3> events;
    // Every crossing of -0.8333 degrees by the sun's centre in the local day, in order: a day near
    // the poles may have two sunsets, or a short day or night between a sunrise and a sunset.
    std::vector<AltitudeCrossing> crossings;
    Extended noonAltitude = 0; // of the sun's centre at its highest point, degrees, geocentric
    PolarDay polar = PolarDay::None; // only where the sun crosses neither way
    // Whole seconds the sun's centre spends above -0.8333 degrees in the local day: each stretch
    // from the second its rise is shown at (or the day's 00:00) to its set's (or the next 00:00).
    Extended lengthSeconds = 0;

    const SkyEvent& rise() const { return events[0]; }
    const SkyEvent& noon() const { return events[1]; }
    const SkyEvent& set() const { return events[2]; }
    // The sun crosses the horizon neither way in the local day (polar day or night).
    bool crossesNeitherWay() const { return crossings.empty(); }
};

// "Jour polaire", "Nuit polaire"; empty for PolarDay::None.
std::string_view PolarDayName(PolarDay polar);

// The sun's places around one UT day (SampleTime::Universal), by the day's TDateTime.
using SunSamplesOf = std::function<SunSamples(TDateTime day)>;

// The sun of the local day `date` at `place` on the wall clock of `zone`, from the UT days that
// day overlaps, each sampled by samplesOf in increasing order.
SunOfDay ComputeSunOfDay(const CalendarDate& date, const Place& place, const TimeZone& zone,
                         const SunSamplesOf& samplesOf);
// The same, sampling the days itself.
SunOfDay ComputeSunOfDay(const CalendarDate& date, const Place& place, const TimeZone& zone);

} // namespace almanix
