// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The French names of the moon's eight phases, as the day sheet shows them.

#include <string_view>

#include "lunar/moonphase.h"
#include "lunar/moonphases.h"

namespace almanix {

// UTF-8 name of a phase octant ("Nouvelle lune" .. "Croissant déclinant").
std::string_view MoonPhaseName(TPhaseOctant octant);
// UTF-8 name of a principal phase, as its octant's: "Nouvelle lune", "Premier quartier",
// "Pleine lune", "Dernier quartier".
std::string_view PrincipalPhaseName(PrincipalPhase phase);

// The calendar's names of the principal phases: the same words.
std::string_view CalendarPhaseName(PrincipalPhase phase);

} // namespace almanix
