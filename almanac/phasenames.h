#pragma once

// The French names of the moon's eight phases, as the day sheet shows them.

#include <string_view>

#include "lunar/moonphase.h"

namespace almanix {

// UTF-8 name of a phase octant ("Nouvelle Lune" .. "Croissant déclinant").
std::string_view MoonPhaseName(TPhaseOctant octant);

} // namespace almanix
