// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/skywords.h"

#include <array>

namespace almanix {
namespace {

// By TwilightKind.
constexpr std::array<std::string_view, 3> kKinds = {"civil", "nautique", "astronomique"};
constexpr std::array<std::string_view, 3> kDawns = {"Aube civile", "Aube nautique",
                                                    "Aube astronomique"};
constexpr std::array<std::string_view, 3> kDusks = {"Crépuscule civil", "Crépuscule nautique",
                                                    "Crépuscule astronomique"};

} // namespace

std::string_view TwilightKindWord(TwilightKind kind) {
    return kKinds.at(IndexOf(kind));
}

std::string_view DawnWord(TwilightKind kind) {
    return kDawns.at(IndexOf(kind));
}

std::string_view DuskWord(TwilightKind kind) {
    return kDusks.at(IndexOf(kind));
}

std::string SeasonsHeading(int year, Hemisphere hemisphere) {
    std::string heading = std::string(SeasonsWord) + ' ' + std::to_string(year);
    if (hemisphere == Hemisphere::Southern)
        heading += " (hémisphère sud)";
    return heading;
}

} // namespace almanix
