// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/regions.h"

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

constexpr std::array<RegionNames, 13> kRegions{{
    {Region::Metropole, "metropole", "Métropole"},
    {Region::AlsaceMoselle, "alsace-moselle", "Alsace-Moselle"},
    {Region::Guadeloupe, "guadeloupe", "Guadeloupe"},
    {Region::Martinique, "martinique", "Martinique"},
    {Region::Guyane, "guyane", "Guyane"},
    {Region::LaReunion, "la-reunion", "La Réunion"},
    {Region::Mayotte, "mayotte", "Mayotte"},
    {Region::NouvelleCaledonie, "nouvelle-caledonie", "Nouvelle-Calédonie"},
    {Region::PolynesieFrancaise, "polynesie-francaise", "Polynésie française"},
    {Region::SaintPierreEtMiquelon, "saint-pierre-et-miquelon", "Saint-Pierre-et-Miquelon"},
    {Region::WallisEtFutuna, "wallis-et-futuna", "Wallis-et-Futuna"},
    {Region::SaintBarthelemy, "saint-barthelemy", "Saint-Barthélemy"},
    {Region::SaintMartin, "saint-martin", "Saint-Martin"},
}};

constexpr std::array<Region, kRegions.size()> kAll = [] {
    std::array<Region, kRegions.size()> all{};
    for (std::size_t i = 0; i < kRegions.size(); ++i)
        all[i] = kRegions[i].region;
    return all;
}();

// Metropolitan France's country code; Alsace-Moselle has none of its own.
constexpr std::string_view kMetropoleCode = "FR";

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
    static constexpr std::array<std::pair<std::string_view, Region>, 12> kCodes{{
        {kMetropoleCode, Region::Metropole},
        {"GP", Region::Guadeloupe},
        {"MQ", Region::Martinique},
        {"GF", Region::Guyane},
        {"RE", Region::LaReunion},
        {"YT", Region::Mayotte},
        {"NC", Region::NouvelleCaledonie},
        {"PF", Region::PolynesieFrancaise},
        {"PM", Region::SaintPierreEtMiquelon},
        {"WF", Region::WallisEtFutuna},
        {"BL", Region::SaintBarthelemy},
        {"MF", Region::SaintMartin},
    }};
    for (const auto& [known, region] : kCodes)
        if (code == known)
            return region;
    return std::nullopt;
}

bool IsFrenchCountryCode(std::string_view code) {
    return RegionOfCountryCode(code).has_value() || code == "TF";
}

Region RegionForCity(std::string_view countryCode, Region current) {
    const Region region = RegionOfCountryCode(countryCode).value_or(Region::Metropole);
    if (region == Region::Metropole && current == Region::AlsaceMoselle &&
        countryCode == kMetropoleCode)
        return current;
    return region;
}

} // namespace almanix
