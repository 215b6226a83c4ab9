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
#include "astro/sunday.h"
#include "astro/sunsamples.h"
#include "astro/timezone.h"

namespace almanix {

enum class SunEventStatus : std::uint8_t {
    Found,
    NoEvent, // the sun does not cross the horizon that way in the local day
};

struct SunEvent {
    TSolarEvent kind = seRise;
    SunEventStatus status = SunEventStatus::NoEvent;
    TDateTime ut = 0; // when found: the instant in UT, as the astronomy gives it
};

// A day on which the sun neither rises nor sets.
enum class PolarDay : std::uint8_t {
    None,
    Day,   // its centre stays above -0.8333 degrees all the local day
    Night, // it stays below
};

struct SunOfDay {
    // Rise, highest point and set, in this order, each within the local day (from its 00:00 to
    // the next day's on the wall clock): the first sunrise; the first sunset after it, or the
    // first sunset where none follows it; the upper transit.
    std::array<SunEvent, 3> events;
    // Every crossing of -0.8333 degrees by the sun's centre in the local day, in order: a day near
    // the poles may have two sunsets, or a short day or night between a sunrise and a sunset.
    std::vector<AltitudeCrossing> crossings;
    Extended noonAltitude = 0; // of the sun's centre at its highest point, degrees, geocentric
    PolarDay polar = PolarDay::None; // only where the sun crosses neither way
    // Whole seconds the sun's centre spends above -0.8333 degrees in the local day: each stretch
    // from the second its rise is shown at (or the day's 00:00) to its set's (or the next 00:00).
    Extended lengthSeconds = 0;

    const SunEvent& rise() const { return events[0]; }
    const SunEvent& noon() const { return events[1]; }
    const SunEvent& set() const { return events[2]; }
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
