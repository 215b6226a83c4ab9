// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Nutation, sidereal time and the sun's apparent place.

#include "astro/types.h"

namespace almanix {

// An apparent geocentric place.
struct TCelestialPosition {
    Extended EclipticLongitude; // degrees, [0, 360) once complete
    Extended EclipticLatitude;  // degrees
    Extended Distance;          // km, centre to centre
    Extended RightAscension;    // degrees, (-90, 270), not reduced
    Extended Declination;       // degrees, [-90, 90]
};

// Equatorial radius of the Earth, km.
inline constexpr Extended EarthEquatorialRadius = 6378.14L;

// Horizontal parallax, degrees, of a body at distance km from the Earth's centre.
Extended HorizontalParallax(Extended distance);

// Nutation in longitude dpsi and true obliquity eps, both degrees, at date (any TDateTime).
void NutationAndObliquity(TDateTime date, Extended& dpsi, Extended& eps);

// Apparent sidereal time at Greenwich, degrees in [0, 360), at the UT instant date.
Extended ApparentSiderealTime(TDateTime date);

// Adds nutation to the ecliptic longitude (reduced to [0, 360)) and fills RA and declination.
void EclipticToEquatorial(TCelestialPosition& position, TDateTime date);

// The sun's complete apparent place at date (one time scale, no delta T).
void SolarPosition(TCelestialPosition& position, TDateTime date);

} // namespace almanix
