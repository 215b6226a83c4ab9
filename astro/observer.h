// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The observer's geometry: where a body of a given declination stands against an altitude seen
// from a latitude, and how the air lifts what is seen near the horizon.

#include "astro/types.h"

namespace almanix {

// cos H0, the hour angle (degrees) where a body of that declination (degrees) is at altitude h0
// (degrees) seen from latitude (degrees): outside [-1, 1] when it never gets there.
Extended CosHourAngle(Extended h0, Extended latitude, Extended declination);

// Altitude with standard refraction (Saemundsson's formula, Meeus 16.4) of a body at the true
// altitude h, degrees; the refraction fades below -1 degree towards the nadir.
Extended Refracted(Extended h);

} // namespace almanix
