// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sun's places around one UT day, as the rise/transit/set and twilight searches interpolate
// them: a caller going through consecutive days keeps two of the three from one day to the next.

#include <cstdint>

#include "astro/solar.h"
#include "astro/types.h"

namespace almanix {

// The time at which the sun's places are taken: the UT instant itself used as the theory's time
// (the day sheet's sunrise, noon and sunset), or TT = UT + delta T (twilights, day length).
enum class SampleTime : std::uint8_t { Universal, Dynamical };

struct TSunSamples {
    SampleTime Time = SampleTime::Universal;
    TDateTime D0 = 0;          // 0 h UT of the day
    Extended Theta0 = 0;       // apparent sidereal time at D0, degrees [0, 360)
    TCelestialPosition Sun[3]; // at 0 h UT of the days D0 - 1, D0 and D0 + 1
};

// The samples of the UT day of date (time of day ignored). With the samples of the day before
// (same time), two places are taken from them and one is computed; the values are the same.
TSunSamples SunSamplesOfDay(TDateTime date, SampleTime time);
TSunSamples SunSamplesOfDay(TDateTime date, SampleTime time, const TSunSamples& dayBefore);

} // namespace almanix
