// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The moon's age, its phase octant and its signed phase angle, from the sun's and the moon's
// apparent places for one date.

#include <cstdint>

#include "astro/solar.h"
#include "astro/types.h"

namespace almanix {

// The eight phases, in phase order; each covers 45 degrees of elongation centred on a
// multiple of 45, a boundary going to the even ordinal.
enum TPhaseOctant : std::uint8_t {
    poNewMoon = 0,
    poWaxingCrescent = 1,
    poFirstQuarter = 2,
    poWaxingGibbous = 3,
    poFullMoon = 4,
    poWaningGibbous = 5,
    poLastQuarter = 6,
    poWaningCrescent = 7,
};

// The mean synodic month, days.
inline constexpr Extended SynodicMonth = 29.530589L;

// Days since new moon at date (TDateTime as is), in [0, 29.530589].
Extended MoonAge(TDateTime date);
// The phase octant at date (TDateTime as is), from MoonAge.
TPhaseOctant PhaseOctant(TDateTime date);
// Signed phase angle at date (TDateTime as is), degrees in (-180, 180), + waxing, - waning.
// It is near 0 at full moon and near +-180 at new moon; waxing means elongation <= 180.
Extended MoonPhaseAngle(TDateTime date);
// Fraction of the disc in sunlight, 0..1, for a phase angle in degrees: (1 + cos i) / 2.
Extended IlluminatedFraction(Extended phaseAngle);

// The arithmetic behind the three functions, fed with chosen values.

// Elongation of the moon from the sun, degrees in [0, 360]: Normalize360(moon - sun longitude).
Extended MoonElongation(const TCelestialPosition& sun, const TCelestialPosition& moon);
// Days since new moon for an elongation e in degrees [0, 360]: e / 360 * 29.530589.
Extended MoonAgeOfElongation(Extended elongation);
// The phase octant of an age in days [0, 29.530589].
TPhaseOctant PhaseOctantOfAge(Extended age);
// Signed phase angle, degrees in (-180, 180), of two places of one date (degrees, km).
// Where the arctangent's quotient has no value (x = 0) the result is its limit, +-90.
Extended MoonPhaseAngleOf(const TCelestialPosition& sun, const TCelestialPosition& moon);

} // namespace almanix
