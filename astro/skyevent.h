// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An event of the sky on one UT day: its instant, or why there is none.

#include <cstdint>

#include "astro/types.h"

namespace almanix {

enum TEventStatus : std::uint8_t {
    evOccurs = 0,  // Instant holds the UT instant
    evAlwaysAbove, // the body stays above the altitude around that day (e.g. midnight sun)
    evAlwaysBelow, // the body stays below the altitude around that day (e.g. polar night)
    evNotThisDay,  // the event falls on the days before and after, not on this UT day
};

struct TSkyEvent {
    TEventStatus Status = evNotThisDay;
    TDateTime Instant = 0; // UT; only meaningful when Status is evOccurs

    bool Occurs() const { return Status == evOccurs; }
};

} // namespace almanix
