// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The places the tests share (decimal degrees, east-positive), each named once.

#include "astro/place.h"

namespace almanix::testing {

// Paris as GeoNames places it.
inline constexpr Place kParis{48.8566L, 2.3522L};
// The preferences' default position, 48° 50′ N, 2° 20′ E.
inline constexpr Place kDefaultPosition{48.833333L, 2.333333L};
// The same position with the minutes added to −2° whatever its sign: 1° 40′ E, as the sheet
// first read it.
inline constexpr Place kDefaultPositionMinutesAdded{48.833333L, 1.666667L};
inline constexpr Place kBilbao{43.2630L, -2.9350L};
inline constexpr Place kOulu{65, 25.5L};
inline constexpr Place kSydney{-33.8688L, 151.2093L};
inline constexpr Place kTromso{69.6496L, 18.9560L};

} // namespace almanix::testing
