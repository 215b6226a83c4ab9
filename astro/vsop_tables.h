// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Earth's VSOP87D series as generated constant arrays.

#include "astro/vsop.h"

namespace almanix {

// L and R have series 0..5, B has 0..4; absent series are {nullptr, 0}.
extern const VsopSeries kEarthL[6];
extern const VsopSeries kEarthB[6];
extern const VsopSeries kEarthR[6];

} // namespace almanix
