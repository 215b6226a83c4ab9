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

struct SunSamples {
    SampleTime time = SampleTime::Universal;
    TDateTime day = 0;         // 0 h UT of the day
    Extended theta0 = 0;       // apparent sidereal time at 0 h UT of the day, degrees [0, 360)
    TCelestialPosition sun[3]; // at 0 h UT of the day before, the day and the day after
};

// The samples of the UT day of date (time of day ignored). With the samples of the day before
// (same time), two places are taken from them and one is computed; the values are the same.
SunSamples SunSamplesOfDay(TDateTime date, SampleTime time);
SunSamples SunSamplesOfDay(TDateTime date, SampleTime time, const SunSamples& dayBefore);
// The same, the sidereal time taken from `sameDay`, samples of the same UT day on the other time
// scale, where they are of that day (theta0 is the same on both); the values are the same.
SunSamples SunSamplesOfDay(TDateTime date, SampleTime time, const SunSamples* dayBefore,
                           const SunSamples* sameDay);

} // namespace almanix
