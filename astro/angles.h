// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Angle conversions and trigonometry in degrees and radians, all in extended precision.

#include "astro/types.h"

namespace almanix {

// The extended value nearest to pi, and its half.
inline constexpr Extended Pi = 3.14159265358979323846264338327950288L;
inline constexpr Extended HalfPi = Pi / 2;

// Degrees to radians: x / 180, then * pi.
Extended DegToRad(Extended x);
// Radians to degrees: x * 180, then / pi.
Extended RadToDeg(Extended x);
// Tangent of x radians, as sin / cos.
Extended TanRad(Extended x);
// Radians in (-pi/2, 3pi/2); y is the sine-like argument. x = 0 gives +-pi/2 (0 when y = 0).
Extended ArcTan2Rad(Extended y, Extended x);
// Radians in [-pi/2, pi/2] for x in [-1, 1]; +-1 gives +-pi/2.
Extended ArcSinRad(Extended x);
// Radians in [0, pi] for x in [-1, 1].
Extended ArcCosRad(Extended x);
// Sine of x degrees (any size), reduced to one turn first.
Extended SinDeg(Extended x);
// Cosine of x degrees (any size), reduced to one turn first.
Extended CosDeg(Extended x);
// Tangent of x degrees (any size), reduced to one turn first.
Extended TanDeg(Extended x);
// Degrees in (-90, 270); y is the sine-like argument. x = 0 gives +-90 (0 when y = 0).
Extended ArcTan2Deg(Extended y, Extended x);
// Degrees in [-90, 90] for x in [-1, 1].
Extended ArcSinDeg(Extended x);
// Degrees in [0, 180] for x in [-1, 1].
Extended ArcCosDeg(Extended x);
// Degrees in (-90, 90) for any x.
Extended ArcTanDeg(Extended x);
// x degrees reduced to [0, 360) (exactly 360 only for x a hair below a whole number of turns);
// NaN for an infinite or NaN x.
Extended Normalize360(Extended x);
// x degrees reduced to (-180, 180].
Extended Wrap180(Extended x);

} // namespace almanix
