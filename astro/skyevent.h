// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An event of the sky on one UT day: its instant, or why there is none.

#include <cstdint>

#include "astro/types.h"

namespace almanix {

enum class EventStatus : std::uint8_t {
    Occurs,      // Instant holds the UT instant
    AlwaysAbove, // the body stays above the altitude around that day (e.g. midnight sun)
    AlwaysBelow, // the body stays below the altitude around that day (e.g. polar night)
    NotThisDay,  // the event falls on the days before and after, not on this UT day
};

struct TSkyEvent {
    EventStatus Status = EventStatus::NotThisDay;
    TDateTime Instant = 0; // UT; only meaningful when Status is EventStatus::Occurs

    bool Occurs() const { return Status == EventStatus::Occurs; }
};

} // namespace almanix
