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

TEST(Region, OverseasDepartmentsHaveCountryCodesOfTheirOwn) {
    const struct {
        const char* code;
        std::optional<Region> region;
    } cases[] = {
        {"FR", Region::Metropole}, {"GP", Region::Guadeloupe}, {"MQ", Region::Martinique},
        {"GF", Region::Guyane},    {"RE", Region::LaReunion},  {"YT", Region::Mayotte},
        {"fr", std::nullopt},      {"PM", std::nullopt},       {"NC", std::nullopt},
        {"", std::nullopt},        {"FRA", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegionOfCountryCode(c.code), c.region) << c.code;
}

} // namespace
} // namespace almanix
