// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/seasonnames.h"

namespace almanix {
namespace {

// The place in the northern order of the season that the equinox or solstice `index` (0 March
// .. 3 December) begins: six months apart, the southern hemisphere's is two places on.
int SeasonIndex(int index, Hemisphere hemisphere) {
    return (index + (hemisphere == Hemisphere::Southern ? 2 : 0)) % 4;
}

} // namespace

std::string_view SeasonName(SeasonStart start, Hemisphere hemisphere) {
    static constexpr std::string_view kNorthern[4] = {"Printemps", "Été", "Automne", "Hiver"};
    return kNorthern[SeasonIndex(static_cast<int>(start), hemisphere)];
}

std::string_view SeasonStartName(int index, Hemisphere hemisphere) {
    static constexpr std::string_view kNorthern[4] = {"Équinoxe de printemps", "Solstice d'été",
                                                      "Équinoxe d'automne", "Solstice d'hiver"};
    return kNorthern[SeasonIndex(index, hemisphere)];
}

} // namespace almanix
