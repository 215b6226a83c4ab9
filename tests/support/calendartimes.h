// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A date and time of the calendar as a UT instant or as a wall-clock time, for the tests.

#include <cstdint>

#include "astro/datetime.h"

namespace almanix::testing {

inline UtInstant Ut(std::uint16_t y, std::uint16_t m, std::uint16_t d, int h = 0, int min = 0,
                    int s = 0, int ms = 0) {
    return UtInstant::FromCalendar({y, m, d}, {h, min, s, ms});
}

inline WallTime Wall(std::uint16_t y, std::uint16_t m, std::uint16_t d, int h = 0, int min = 0,
                     int s = 0, int ms = 0) {
    return WallTime::FromCalendar({y, m, d}, {h, min, s, ms});
}

} // namespace almanix::testing
