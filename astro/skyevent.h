// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An event of the sky on one UT day: its instant, or why there is none.

#include <cstdint>

#include "astro/types.h"

namespace almanix {

enum class EventStatus : std::uint8_t {
    Occurs,      // instant holds the UT instant
    AlwaysAbove, // the body stays above the altitude around that day (e.g. midnight sun)
    AlwaysBelow, // the body stays below the altitude around that day (e.g. polar night)
    NotThisDay,  // the event falls on the days before and after, not on this UT day
};

struct SkyEvent {
    EventStatus status = EventStatus::NotThisDay;
    TDateTime instant = 0; // UT; only meaningful when the event occurs

    bool occurs() const { return status == EventStatus::Occurs; }
};

} // namespace almanix
