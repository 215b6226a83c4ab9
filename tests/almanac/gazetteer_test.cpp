// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/gazetteer.h"

#include <clocale>
#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "almanac/placesindex.h"
#include "almanac/regions.h"

namespace almanix {
namespace {

// The index the build made, whole in memory (the programs map it).
const std::string& IndexBytes() {
    static const std::string bytes = [] {
        std::ifstream file(ALMANIX_BUILT_PLACES_INDEX, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    return bytes;
}

class GazetteerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { m_gazetteer = std::make_unique<Gazetteer>(IndexBytes()); }
    static void TearDownTestSuite() { m_gazetteer.reset(); }
    static const Gazetteer& Places() { return *m_gazetteer; }

    static std::vector<std::string> SuggestedNames(const PlaceSearch& search) {
        std::vector<std::string> names;
        for (const City& p : search.suggestions)
            names.push_back(p.name + ", " + p.region);
        return names;
    }

private:
    static inline std::unique_ptr<Gazetteer> m_gazetteer;
};

TEST_F(GazetteerTest, HoldsTheCitiesOfLibgeonames) {
    EXPECT_TRUE(Places().loaded());
    EXPECT_GT(Places().size(), 20000u);
}

// A damaged index is no index: nothing is read beyond the bytes, no city is found.
TEST(GazetteerIndex, ADamagedIndexGivesAnEmptyGazetteer) {
    const std::string& sound = IndexBytes();
    ASSERT_GT(sound.size(), sizeof(places::Header));
    places::Header header;
    std::memcpy(&header, sound.data(), sizeof header);
    const std::size_t citiesAt = sizeof header +
                                 places::Aligned(header.countryCount * sizeof(places::Country)) +
                                 places::Aligned(header.regionCount * sizeof(places::Region));
    const std::size_t textsEnd =
        citiesAt + places::Aligned(header.cityCount * sizeof(places::City)) +
        places::Aligned(header.nameCount * sizeof(places::NameEntry)) + header.textBytes;
    const auto changed = [&sound](std::size_t at, const std::string& bytes) {
        std::string damaged = sound;
        damaged.replace(at, bytes.size(), bytes);
        return damaged;
    };
    // The index with the last city's latitude or longitude set to value.
    const std::size_t lastCity = citiesAt + (header.cityCount - 1) * sizeof(places::City);
    const auto position = [&](std::size_t field, double value) {
        std::string bytes(sizeof value, '\0');
        std::memcpy(bytes.data(), &value, sizeof value);
        return changed(lastCity + field, bytes);
    };
    const std::size_t latitude = offsetof(places::City, latitudeNorth);
    const std::size_t longitude = offsetof(places::City, longitudeEast);
    // One flipped bit: the top of the exponent of a latitude between 1 and 2 degrees makes it
    // infinite or not a number.
    std::string flipped = sound;
    double firstLatitude = 0;
    std::size_t flippedCity = 0;
    for (std::size_t i = 0; i < header.cityCount; ++i) {
        std::memcpy(&firstLatitude, sound.data() + citiesAt + i * sizeof(places::City) + latitude,
                    sizeof firstLatitude);
        if (std::fabs(firstLatitude) >= 1 && std::fabs(firstLatitude) < 2) {
            flippedCity = i;
            break;
        }
    }
    ASSERT_NE(flippedCity, 0u);
    flipped[citiesAt + flippedCity * sizeof(places::City) + latitude + 7] ^= 0x40;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"a header alone", sound.substr(0, sizeof header)},
        {"cut short", sound.substr(0, sound.size() / 2)},
        {"last byte lost", sound.substr(0, sound.size() - 1)},
        {"another magic", changed(0, "XXXXXXXX")},
        {"another layout", changed(8, std::string("\x7f\0\0\0", 4))},
        {"a city's name beyond the texts", changed(citiesAt, "\xff\xff\xff\x7f")},
        {"a city's region beyond the regions", changed(citiesAt + 20, "\xff\xff\xff\x7f")},
        {"the texts not ended", changed(textsEnd - 1, "x")},
        {"more after the texts", sound + std::string(8, '\0')},
        {"a latitude not a number", position(latitude, std::nan(""))},
        {"an infinite longitude", position(longitude, -HUGE_VAL)},
        {"a latitude beyond the pole", position(latitude, 90.25)},
        {"a longitude beyond 180", position(longitude, 180.25)},
        {"one exponent bit flipped", flipped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Gazetteer damaged(c.bytes);
        EXPECT_FALSE(damaged.loaded());
        EXPECT_EQ(damaged.size(), 0u);
        EXPECT_FALSE(damaged.Find("Paris").match.has_value());
        EXPECT_TRUE(damaged.Complete("par", 10).empty());
    }
}

TEST_F(GazetteerTest, FindsACityWithOrWithoutAccentsAndInAnyCase) {
    const struct {
        const char* query;
        const char* name;
        const char* country;
    } cases[] = {
        {"Orléans", "Orléans", "France"},
        {"orleans", "Orléans", "France"}, // before the smaller Orleans of Brazil
        {"Besançon", "Besançon", "France"},
        {"BESANCON", "Besançon", "France"},
        {"Saint-Étienne", "Saint-Etienne", "France"},
        {"saint etienne", "Saint-Etienne", "France"},
        {"  Saint Étienne  ", "Saint-Etienne", "France"},
        {"Paris", "Paris", "France"},
        {"Paris, Texas", "Paris", "United States of America"},
        {"Paris, United States", "Paris", "United States of America"},
    };
    for (const auto& c : cases) {
        const PlaceSearch found = Places().Find(c.query);
        ASSERT_TRUE(found.match.has_value()) << c.query;
        EXPECT_EQ(found.match->name, c.name) << c.query;
        EXPECT_EQ(found.match->country, c.country) << c.query;
        EXPECT_TRUE(found.suggestions.empty()) << c.query;
    }
}

TEST_F(GazetteerTest, PositionTimeZoneAndPopulation) {
    const PlaceSearch tokyo = Places().Find("Tokyo");
    ASSERT_TRUE(tokyo.match.has_value());
    EXPECT_EQ(tokyo.match->timeZone, "Asia/Tokyo");
    EXPECT_EQ(tokyo.match->countryCode, "JP");
    EXPECT_NEAR(tokyo.match->latitudeNorth, 35.69, 0.05);
    EXPECT_NEAR(tokyo.match->longitudeEast, 139.69, 0.05); // east of Greenwich: positive
    EXPECT_GT(tokyo.match->population, 8000000u);

    const PlaceSearch bordeaux = Places().Find("Bordeaux");
    ASSERT_TRUE(bordeaux.match.has_value());
    EXPECT_EQ(bordeaux.match->timeZone, "Europe/Paris");
    EXPECT_NEAR(bordeaux.match->latitudeNorth, 44.84, 0.05);
    EXPECT_NEAR(bordeaux.match->longitudeEast, -0.58, 0.05); // west of Greenwich: negative
}

// The main towns of every overseas region are there, however small (the supplement merged into
// the index adds those libgeonames lacks), each with its region's code and clock.
TEST_F(GazetteerTest, EveryOverseasRegionHasItsMainTowns) {
    const struct {
        const char* query;
        const char* code;
        const char* zone;
        double latitude, longitude;
    } cases[] = {
        {"Gustavia", "BL", "America/St_Barthelemy", 17.90, -62.85},
        {"Marigot", "MF", "America/Marigot", 18.07, -63.08},
        {"Saint-Pierre, Saint-Pierre-et-Miquelon", "PM", "America/Miquelon", 46.78, -56.18},
        {"Miquelon", "PM", "America/Miquelon", 47.10, -56.38},
        {"Mata-Utu", "WF", "Pacific/Wallis", -13.28, -176.17},
        {"Nouméa", "NC", "Pacific/Noumea", -22.27, 166.45},
        {"Papeete", "PF", "Pacific/Tahiti", -17.54, -149.57},
        {"Basse-Terre", "GP", "America/Guadeloupe", 16.00, -61.73},
        {"Fort-de-France", "MQ", "America/Martinique", 14.60, -61.07},
        {"Cayenne", "GF", "America/Cayenne", 4.93, -52.33},
        {"Saint-Denis, La Réunion", "RE", "Indian/Reunion", -20.88, 55.45},
        {"Mamoudzou", "YT", "Indian/Mayotte", -12.78, 45.23},
    };
    for (const auto& c : cases) {
        const PlaceSearch found = Places().Find(c.query);
        ASSERT_TRUE(found.match.has_value()) << c.query;
        EXPECT_EQ(found.match->countryCode, c.code) << c.query;
        EXPECT_EQ(found.match->timeZone, c.zone) << c.query;
        EXPECT_NEAR(found.match->latitudeNorth, c.latitude, 0.05) << c.query;
        EXPECT_NEAR(found.match->longitudeEast, c.longitude, 0.05) << c.query;
    }
    // The supplement keeps the ranking: French first, then the most populous.
    EXPECT_EQ(Places().Find("Saint-Pierre").match->countryCode, "RE");
    EXPECT_EQ(Places().Complete("gustav", 1).front().name, "Gustavia");
}

TEST_F(GazetteerTest, AmbiguousNameGivesTheMostPopulousUnlessNarrowed) {
    // Saint-Denis of La Réunion (about 137 000 people) outnumbers the one near Paris (96 000).
    const PlaceSearch plain = Places().Find("Saint-Denis");
    ASSERT_TRUE(plain.match.has_value());
    EXPECT_EQ(plain.match->countryCode, "RE");
    EXPECT_EQ(plain.match->timeZone, "Indian/Reunion");
    EXPECT_LT(plain.match->latitudeNorth, 0.0);

    for (const char* query : {"Saint-Denis, La Réunion", "saint denis, reunion", "Saint-Denis, RE"})
        EXPECT_EQ(Places().Find(query).match->countryCode, "RE") << query;
    for (const char* query : {"Saint-Denis, France", "Saint-Denis, Île-de-France",
                              "Saint-Denis, ile de france region", "Saint-Denis, FR"}) {
        const PlaceSearch found = Places().Find(query);
        ASSERT_TRUE(found.match.has_value()) << query;
        EXPECT_EQ(found.match->countryCode, "FR") << query;
        EXPECT_EQ(found.match->timeZone, "Europe/Paris") << query;
    }
}

TEST_F(GazetteerTest, ANameElsewhereThanTheQuerySaysIsOfferedWhereItIs) {
    const PlaceSearch found = Places().Find("Saint-Denis, Martinique");
    EXPECT_FALSE(found.match.has_value());
    EXPECT_EQ(
        SuggestedNames(found),
        (std::vector<std::string>{"Saint-Denis, Réunion", "Saint-Denis, Île-de-France Region"}));
}

TEST_F(GazetteerTest, UnknownNameHasNoMatchAndNoSuggestion) {
    for (const char* query : {"Xyzzyville", "", "   ", ",", ", France"}) {
        const PlaceSearch found = Places().Find(query);
        EXPECT_FALSE(found.match.has_value()) << query;
        EXPECT_TRUE(found.suggestions.empty()) << query;
    }
}

TEST_F(GazetteerTest, MisspellingsAndPartialNamesGetSuggestions) {
    const struct {
        const char* query;
        const char* first; // "name, region"
    } cases[] = {
        {"Bordeau", "Bordeaux, Nouvelle-Aquitaine"},
        {"Besanson", "Besançon, Bourgogne-Franche-Comté"},
        {"Montpelier", "Montpellier, Occitanie"},
        {"Strasbuorg", "Strasbourg, Grand Est"}, // two letters swapped
        {"Aix", "Aix-en-Provence, Provence-Alpes-Côte d'Azur Region"},
        {"Besan", "Besançon, Bourgogne-Franche-Comté"}, // the start of a name
        {"Montpel", "Montpellier, Occitanie"},
    };
    for (const auto& c : cases) {
        const PlaceSearch found = Places().Find(c.query);
        EXPECT_FALSE(found.match.has_value()) << c.query;
        ASSERT_FALSE(found.suggestions.empty()) << c.query;
        EXPECT_LE(found.suggestions.size(), Gazetteer::MaxSuggestions);
        EXPECT_EQ(SuggestedNames(found).front(), c.first) << c.query;
    }
    const std::vector<std::string> aix = SuggestedNames(Places().Find("Aix"));
    EXPECT_NE(std::find(aix.begin(), aix.end(), "Aix-les-Bains, Auvergne-Rhône-Alpes"), aix.end());
}

TEST_F(GazetteerTest, CompletesTheStartOfANameAccentsAside) {
    const struct {
        const char* typed;
        const char* first; // "name, region"
    } cases[] = {
        {"orle", "Orléans, Centre-Val de Loire"},
        {"Orleans", "Orléans, Centre-Val de Loire"}, // the whole name before longer ones
        {"ORLÉ", "Orléans, Centre-Val de Loire"},
        {"besan", "Besançon, Bourgogne-Franche-Comté"},
        {"saint-eti", "Saint-Etienne, Auvergne-Rhône-Alpes"},
        {"saint eti", "Saint-Etienne, Auvergne-Rhône-Alpes"},
        {"Saint-Denis, La R", "Saint-Denis, Réunion"},
        {"saint-denis, fr", "Saint-Denis, Île-de-France Region"},
        {"paris, tex", "Paris, Texas"},
    };
    for (const auto& c : cases) {
        const std::vector<City> found = Places().Complete(c.typed, 10);
        ASSERT_FALSE(found.empty()) << c.typed;
        EXPECT_EQ(found.front().name + ", " + found.front().region, c.first) << c.typed;
    }
}

TEST_F(GazetteerTest, CompletionKeepsToTheLimitOneCityPerPlaceFrenchThenMostPopulousFirst) {
    // About seventy French cities, then São Paulo, Santiago...
    const std::vector<City> found = Places().Complete("sa", 100);
    ASSERT_EQ(found.size(), 100u);
    EXPECT_TRUE(IsFrenchCountryCode(found.front().countryCode));
    EXPECT_FALSE(IsFrenchCountryCode(found.back().countryCode));
    for (std::size_t i = 0; i < found.size(); ++i) {
        // St-Malo by its French name, Saint-Malo.
        EXPECT_TRUE(found[i].name.starts_with("Sa") || found[i].name.starts_with("Sã") ||
                    found[i].name.starts_with("St-"))
            << found[i].name;
        if (i > 0) {
            const bool french = IsFrenchCountryCode(found[i].countryCode);
            const bool frenchBefore = IsFrenchCountryCode(found[i - 1].countryCode);
            EXPECT_TRUE(frenchBefore || !french) << found[i].name;
            if (french == frenchBefore) {
                EXPECT_GE(found[i - 1].population, found[i].population) << found[i].name;
            }
        }
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(found[i].name == found[j].name && found[i].region == found[j].region &&
                         found[i].country == found[j].country)
                << found[i].name;
    }
    // Both Saint-Denis of France, the larger first.
    const std::vector<City> denis = Places().Complete("Saint-Denis", 10);
    ASSERT_GE(denis.size(), 2u);
    EXPECT_EQ(denis[0].countryCode, "RE");
    EXPECT_EQ(denis[1].countryCode, "FR");
    EXPECT_EQ(denis[1].name, "Saint-Denis");

    EXPECT_EQ(Places().Complete("orle", 1).size(), 1u);
    for (const char* typed : {"", "  ", ",", ", France", "xyzzy", "orle, Japan"})
        EXPECT_TRUE(Places().Complete(typed, 10).empty()) << typed;
    EXPECT_TRUE(Places().Complete("orle", 0).empty());
}

TEST_F(GazetteerTest, CompletionPutsFrenchCitiesFirstThenTheWholeName) {
    const struct {
        const char* typed;
        const char* firstCountryCode;
        double firstLatitude;
    } cases[] = {
        {"Valen", "FR", 44.93},     // Valence, Drôme, before Valencia (Spain, 800 000 people)
        {"Vienn", "FR", 45.52},     // Vienne, Isère, before Vienna
        {"London", "GB", 51.51},    // no French London: the whole name, most populous
        {"Saint-Pi", "RE", -21.34}, // Saint-Pierre of La Réunion before the Saint-Pierre of
                                    // Saint-Pierre-et-Miquelon, then the rest of the world
    };
    for (const auto& c : cases) {
        const std::vector<City> found = Places().Complete(c.typed, 10);
        ASSERT_FALSE(found.empty()) << c.typed;
        EXPECT_EQ(found.front().countryCode, c.firstCountryCode) << c.typed;
        EXPECT_NEAR(found.front().latitudeNorth, c.firstLatitude, 0.05) << c.typed;
    }
}

// The rule that chooses among cities of one name. Each case holds in any language: this suite
// also runs in French, where libgeonames names London "Londres" and Valencia "Valence".
class GazetteerCityRuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::setlocale(LC_ALL, ""); // the language of the run's environment
        gazetteer_ = std::make_unique<Gazetteer>(IndexBytes());
    }
    static void TearDownTestSuite() {
        gazetteer_.reset();
        std::setlocale(LC_ALL, "C");
    }
    static const Gazetteer& Places() { return *gazetteer_; }

    // Whether the run is in French: libgeonames then gives the French names.
    static bool InFrench() {
        const char* language = std::getenv("LANGUAGE");
        return language && std::string_view(language).starts_with("fr") &&
               std::string_view(std::setlocale(LC_MESSAGES, nullptr)) != "C";
    }

private:
    static inline std::unique_ptr<Gazetteer> gazetteer_;
};

TEST_F(GazetteerCityRuleTest, AFrenchCityOfTheNameFirstThenTheMostPopulous) {
    const struct {
        const char* query;
        const char* countryCode;
        double latitude, longitudeEast;
    } cases[] = {
        {"Valence", "FR", 44.93, 4.89},       // Drôme, not Valencia (Spain)
        {"Vienne", "FR", 45.52, 4.87},        // Isère, not Vienna (Austria)
        {"London", "GB", 51.51, -0.13},       // England, not Ontario
        {"Londres", "GB", 51.51, -0.13},      // its French name
        {"londres", "GB", 51.51, -0.13},      //
        {"Saint-Denis", "RE", -20.88, 55.45}, // La Réunion, the most populous French one
        {"Saint-Denis, Île-de-France", "FR", 48.94, 2.36},
        {"Paris", "FR", 48.85, 2.35},
        {"Montréal", "CA", 45.51, -73.59},
        {"Montreal", "CA", 45.51, -73.59},
    };
    for (const auto& c : cases) {
        const PlaceSearch found = Places().Find(c.query);
        ASSERT_TRUE(found.match.has_value()) << c.query;
        EXPECT_EQ(found.match->countryCode, c.countryCode) << c.query;
        EXPECT_NEAR(found.match->latitudeNorth, c.latitude, 0.05) << c.query;
        EXPECT_NEAR(found.match->longitudeEast, c.longitudeEast, 0.05) << c.query;
    }
}

TEST_F(GazetteerCityRuleTest, QualifiersNameTheRegionOrCountryInEnglishOrInFrench) {
    for (const char* query : {"London, England", "London, Angleterre", "London, United Kingdom",
                              "Londres, Royaume-Uni", "London, GB"})
        EXPECT_EQ(Places().Find(query).match.value_or(City{}).countryCode, "GB") << query;
    for (const char* query : {"London, Ontario", "London, Canada"})
        EXPECT_EQ(Places().Find(query).match.value_or(City{}).countryCode, "CA") << query;
    for (const char* query : {"Valence, Espagne", "Valence, Spain", "Valencia, Espagne"})
        EXPECT_EQ(Places().Find(query).match.value_or(City{}).countryCode, "ES") << query;
}

TEST_F(GazetteerCityRuleTest, NamesAreShownInTheLanguageOfTheSession) {
    const PlaceSearch london = Places().Find("London");
    ASSERT_TRUE(london.match.has_value());
    EXPECT_EQ(london.match->name, InFrench() ? "Londres" : "London");
    // The name shown finds the city again, as the options dialog's field does.
    EXPECT_EQ(Places().Find(london.match->name).match.value_or(City{}).countryCode, "GB");
}

} // namespace
} // namespace almanix
