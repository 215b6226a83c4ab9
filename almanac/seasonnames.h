// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The French names of the seasons that the equinoxes and solstices begin.

#include <string_view>

#include "astro/place.h"

namespace almanix {

// The equinoxes and solstices of a year in their order.
enum class SeasonStart : unsigned char {
    MarchEquinox,
    JuneSolstice,
    SeptemberEquinox,
    DecemberSolstice,
};

// UTF-8 name of the season that `start` begins in a hemisphere: "Printemps", "Été", "Automne",
// "Hiver" for the northern one, "Automne", "Hiver", "Printemps", "Été" for the southern one.
std::string_view SeasonName(SeasonStart start, Hemisphere hemisphere);

// The name of the equinox or solstice `index` of the year (0 March, 1 June, 2 September,
// 3 December) after the season it opens where the observer is: "Équinoxe de printemps" in
// March in the northern hemisphere, "Équinoxe d'automne" in the southern one.
std::string_view SeasonStartName(int index, Hemisphere hemisphere);

} // namespace almanix
