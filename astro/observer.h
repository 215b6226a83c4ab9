// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The observer's geometry: where a body of a given declination stands against an altitude seen
// from a latitude.

#include "astro/types.h"

namespace almanix {

// cos H0, the hour angle (degrees) where a body of that declination (degrees) is at altitude h0
// (degrees) seen from latitude (degrees): outside [-1, 1] when it never gets there.
Extended CosHourAngle(Extended h0, Extended latitude, Extended declination);

} // namespace almanix
