// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/regions.h"

#include <gtest/gtest.h>

namespace almanix {
namespace {

TEST(Region, IdentifiersAndFrenchNames) {
    const struct {
        Region region;
        const char* id;
        const char* name;
    } expected[] = {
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
    };
    ASSERT_EQ(AllRegions().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(AllRegions()[i], expected[i].region);
        EXPECT_EQ(RegionId(expected[i].region), expected[i].id);
        EXPECT_EQ(RegionName(expected[i].region), expected[i].name);
        EXPECT_EQ(ParseRegion(expected[i].id), expected[i].region);
        EXPECT_EQ(ParseRegion(expected[i].name), expected[i].region);
    }
    EXPECT_EQ(DefaultRegion, Region::Metropole);
}

TEST(Region, ParsingIgnoresCaseAccentsAndSpacingButNothingElse) {
    EXPECT_EQ(ParseRegion("LA-REUNION"), Region::LaReunion);
    EXPECT_EQ(ParseRegion(" la réunion "), Region::LaReunion);
    EXPECT_EQ(ParseRegion("Alsace Moselle"), Region::AlsaceMoselle);
    EXPECT_EQ(ParseRegion("metropole"), Region::Metropole);
    for (const char* text :
         {"", " ", "reunion", "alsace", "france", "la-reunion-x", "lareunion", "guadeloupe;rm"})
        EXPECT_FALSE(ParseRegion(text).has_value()) << text;
}

TEST(Region, OverseasRegionsHaveCountryCodesOfTheirOwn) {
    const struct {
        const char* code;
        std::optional<Region> region;
        bool french;
    } cases[] = {
        {"FR", Region::Metropole, true},
        {"GP", Region::Guadeloupe, true},
        {"MQ", Region::Martinique, true},
        {"GF", Region::Guyane, true},
        {"RE", Region::LaReunion, true},
        {"YT", Region::Mayotte, true},
        {"NC", Region::NouvelleCaledonie, true},
        {"PF", Region::PolynesieFrancaise, true},
        {"PM", Region::SaintPierreEtMiquelon, true},
        {"WF", Region::WallisEtFutuna, true},
        {"BL", Region::SaintBarthelemy, true},
        {"MF", Region::SaintMartin, true},
        {"TF", std::nullopt, true}, // no one lives there for good
        {"fr", std::nullopt, false},
        {"NO", std::nullopt, false},
        {"", std::nullopt, false},
        {"FRA", std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegionOfCountryCode(c.code), c.region) << c.code;
        EXPECT_EQ(IsFrenchCountryCode(c.code), c.french) << c.code;
    }
}

TEST(Region, ChosenCityDecidesUnlessAlsaceMoselleStaysInMetropolitanFrance) {
    const struct {
        const char* code;
        Region before;
        Region after;
    } cases[] = {
        // An overseas city sets its region whatever came before, by hand or by a city.
        {"RE", Region::AlsaceMoselle, Region::LaReunion},
        {"RE", Region::Metropole, Region::LaReunion},
        {"BL", Region::SaintMartin, Region::SaintBarthelemy},
        {"NC", Region::Guadeloupe, Region::NouvelleCaledonie},
        // A city abroad sets Métropole.
        {"NO", Region::LaReunion, Region::Metropole},
        {"NO", Region::AlsaceMoselle, Region::Metropole},
        {"", Region::WallisEtFutuna, Region::Metropole},
        {"TF", Region::LaReunion, Region::Metropole},
        // A metropolitan city keeps Alsace-Moselle, which no code tells apart, and ends an
        // overseas region.
        {"FR", Region::AlsaceMoselle, Region::AlsaceMoselle},
        {"FR", Region::Metropole, Region::Metropole},
        {"FR", Region::Martinique, Region::Metropole},
        {"FR", Region::PolynesieFrancaise, Region::Metropole},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegionForCity(c.code, c.before), c.after)
            << c.code << " after " << RegionId(c.before);
}

} // namespace
} // namespace almanix
