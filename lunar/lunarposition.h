// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The moon's apparent geocentric place after the truncated ELP-2000/82 theory
// (Meeus, Astronomical Algorithms, 2nd ed., chapter 47).

#include <cstdint>

#include "astro/solar.h"
#include "astro/types.h"

namespace almanix {

// Number of rows of each periodic-term table.
inline constexpr int LunarTermCount = 60;

// Argument multipliers of one row: D, M, M', F in this order.
struct TLunarArguments {
    std::int8_t D;
    std::int8_t M;
    std::int8_t Mp;
    std::int8_t F;
};

// Table 47.A (longitude and distance) and Table 47.B (latitude), in the book's row order.
// Coefficients: longitude and latitude in 0.000001 degree, distance in 0.001 km.
extern const TLunarArguments LongitudeDistanceArguments[LunarTermCount];
extern const std::int32_t DistanceCoefficients[LunarTermCount];
extern const std::int32_t LongitudeCoefficients[LunarTermCount];
extern const TLunarArguments LatitudeArguments[LunarTermCount];
extern const std::int32_t LatitudeCoefficients[LunarTermCount];

// The theory's values at date (TDateTime used as is): T in Julian centuries from J2000.0, the
// eccentricity factor E, the mean arguments in degrees (unreduced) and the three sums of
// periodic terms, longitude and latitude in 0.000001 degree, distance in 0.001 km.
struct TLunarTerms {
    Extended T;
    Extended E;
    Extended Lp; // the moon's mean longitude L'
    Extended D;  // mean elongation
    Extended M;  // the sun's mean anomaly
    Extended Mp; // the moon's mean anomaly M'
    Extended F;  // argument of latitude
    Extended SumL;
    Extended SumB;
    Extended SumR;
};
TLunarTerms LunarTerms(TDateTime date);

// The moon's geometric place at date (TDateTime as is): unreduced longitude, latitude (deg), km.
// Fills only those three fields; the longitude is without nutation.
void LunarEclipticPosition(TCelestialPosition& position, TDateTime date);

// The moon's apparent place at date (TDateTime as is, no delta T): degrees, km, lon in [0, 360).
// The longitude carries the nutation; right ascension and declination complete the record.
void LunarPosition(TCelestialPosition& position, TDateTime date);

} // namespace almanix
