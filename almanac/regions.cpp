// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/regions.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "almanac/textfold.h"

namespace almanix {
namespace {

struct RegionNames {
    Region region;
    std::string_view id;
    std::string_view name;
};

constexpr std::array<RegionNames, 7> kRegions{{
    {Region::Metropole, "metropole", "Métropole"},
    {Region::AlsaceMoselle, "alsace-moselle", "Alsace-Moselle"},
    {Region::Guadeloupe, "guadeloupe", "Guadeloupe"},
    {Region::Martinique, "martinique", "Martinique"},
    {Region::Guyane, "guyane", "Guyane"},
    {Region::LaReunion, "la-reunion", "La Réunion"},
    {Region::Mayotte, "mayotte", "Mayotte"},
}};

constexpr std::array<Region, 7> kAll{Region::Metropole,  Region::AlsaceMoselle, Region::Guadeloupe,
                                     Region::Martinique, Region::Guyane,        Region::LaReunion,
                                     Region::Mayotte};

const RegionNames& NamesOf(Region region) {
    return kRegions[static_cast<std::size_t>(region)];
}

} // namespace

std::span<const Region> AllRegions() {
    return kAll;
}

std::string_view RegionId(Region region) {
    return NamesOf(region).id;
}

std::string_view RegionName(Region region) {
    return NamesOf(region).name;
}

std::optional<Region> ParseRegion(std::string_view text) {
    const std::string folded = FoldForSearch(text);
    if (folded.empty())
        return std::nullopt;
    for (const RegionNames& r : kRegions)
        if (folded == FoldForSearch(r.id))
            return r.region;
    return std::nullopt;
}

std::optional<Region> RegionOfCountryCode(std::string_view code) {
    static constexpr std::array<std::pair<std::string_view, Region>, 6> kCodes{{
        {"FR", Region::Metropole},
        {"GP", Region::Guadeloupe},
        {"MQ", Region::Martinique},
        {"GF", Region::Guyane},
        {"RE", Region::LaReunion},
        {"YT", Region::Mayotte},
    }};
    for (const auto& [known, region] : kCodes)
        if (code == known)
            return region;
    return std::nullopt;
}

bool IsFrenchCountryCode(std::string_view code) {
    static constexpr std::array<std::string_view, 7> kOverseasCollectivities{"PM", "BL", "MF", "NC",
                                                                             "PF", "WF", "TF"};
    return RegionOfCountryCode(code).has_value() ||
           std::find(kOverseasCollectivities.begin(), kOverseasCollectivities.end(), code) !=
               kOverseasCollectivities.end();
}

} // namespace almanix
