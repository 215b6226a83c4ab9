// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The next eclipses a day sheet shows: of the sun anywhere, of the sun seen from the place, of
// the moon, each the first whose peak comes after the sheet's instant.

#include <optional>

#include "astro/datetime.h"
#include "astro/place.h"
#include "lunar/eclipses.h"

namespace almanix {

struct DayEclipses {
    std::optional<SolarEclipse> solar;
    std::optional<LocalSolarEclipse> solarHere;
    std::optional<LunarEclipse> lunar;
    LunarEclipseSeen lunarSeen; // lunar as the place sees it
};

// What one day hands to the next: the eclipses found and the instant and place they were
// searched for. Each stays while its peak is ahead; a day earlier than the last or another
// place searches afresh.
struct EclipseCarry {
    bool filled = false;
    UtInstant after;
    Place place{};
    DayEclipses eclipses;
};

// The next eclipses after the UT instant after, for place, from carry when it still holds them.
DayEclipses CarriedEclipses(EclipseCarry& carry, UtInstant after, const Place& place);

} // namespace almanix
