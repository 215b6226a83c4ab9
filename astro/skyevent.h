// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An event of the sky in a day (a UT day, or a local day for the sheet): its instant, or why there
// is none. The one event type of the core: sunrise and sunset, twilights, the moon's events.

#include <cstdint>

#include "astro/types.h"

namespace almanix {

enum class EventStatus : std::uint8_t {
    Occurs,      // ut holds the UT instant
    AlwaysAbove, // the body stays above the altitude around that day (e.g. midnight sun)
    AlwaysBelow, // the body stays below the altitude around that day (e.g. polar night)
    NotThisDay,  // the event falls on the days before and after, not on this day
};

struct SkyEvent {
    EventStatus status = EventStatus::NotThisDay;
    TDateTime ut = 0; // the UT instant; only meaningful when the event occurs

    bool occurs() const { return status == EventStatus::Occurs; }
};

} // namespace almanix
