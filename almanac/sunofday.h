// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sun of the sheet's day: sunrise, solar noon and sunset as the sheet shows them, polar day
// or night, and the length of the day from the same crossings.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "astro/datetime.h"
#include "astro/place.h"
#include "astro/riseset.h"
#include "astro/sunsamples.h"
#include "astro/timezone.h"

namespace almanix {

enum class SunEventStatus : std::uint8_t {
    Found,
    NoEvent, // the sun does not cross the horizon that day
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
    // Rise, highest point and set, in this order. The local date is taken as the UT day of the
    // computation: far from Greenwich an event may be that of the neighbouring local day
    // (Tokyo's sunrise is the next morning's). Every day has its highest point.
    std::array<SunEvent, 3> events;
    Extended noonAltitude = 0; // of the sun's centre at its highest point, degrees, geocentric
    PolarDay polar = PolarDay::None;
    // Whole seconds of the shown sunset minus the shown sunrise, where both are shown and the set
    // comes after the rise; otherwise the time the sun's centre spends above -0.8333 degrees in
    // the local day (86400 on a polar day, 0 on a polar night).
    Extended lengthSeconds = 0;

    const SunEvent& rise() const { return events[0]; }
    const SunEvent& noon() const { return events[1]; }
    const SunEvent& set() const { return events[2]; }
    // A sunrise or sunset is missing on a day that is neither polar day nor polar night.
    bool missesAnEvent() const;
};

// "Jour polaire", "Nuit polaire"; empty for PolarDay::None.
std::string_view PolarDayName(PolarDay polar);

// The sun of the local day `date` at `place`, with times on the wall clock of `zone`. `samples`
// are the sun's places around the UT day numbered like the local date (SampleTime::Universal); the
// neighbouring UT days that the local day crosses are sampled when needed.
SunOfDay ComputeSunOfDay(const CalendarDate& date, const SunSamples& samples, const Place& place,
                         const TimeZone& zone);

} // namespace almanix
