#include "almanac/seasonnames.h"

namespace almanix {

std::string_view SeasonName(SeasonStart start, Hemisphere hemisphere) {
    static constexpr std::string_view kNorthern[4] = {"Printemps", "Été", "Automne", "Hiver"};
    // Six months apart: the southern hemisphere's season is the northern one two places on.
    const int shift = hemisphere == Hemisphere::Southern ? 2 : 0;
    return kNorthern[(static_cast<int>(start) + shift) % 4];
}

} // namespace almanix
