// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/namedaysearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "almanac/namedays.h"
#include "almanac/nearnames.h"
#include "almanac/textfold.h"

namespace almanix {
namespace {

using Days = std::vector<NameDayDate>;
using Names = std::vector<std::string>;

TEST(NameDaySearch, FindsAWholeNameAccentsCaseAndHyphensAside) {
    const struct {
        const char* query;
        const char* name; // as the table writes it
        Days days;
    } cases[] = {
        {"Lucie", "Lucie", {{12, 13}}},
        {"lucie", "Lucie", {{12, 13}}},
        {"aurelien", "Aurélien", {{6, 16}}},
        {"AURÉLIEN", "Aurélien", {{6, 16}}},
        {"  Aurélien ", "Aurélien", {{6, 16}}},
        {"jean baptiste", "Jean-Baptiste", {{4, 7}, {6, 24}}},
        {"JEAN-BAPTISTE", "Jean-Baptiste", {{4, 7}, {6, 24}}},
        {"Jean-Baptiste", "Jean-Baptiste", {{4, 7}, {6, 24}}},
        // A name on several days: all of them, in calendar order.
        {"jean",
         "Jean",
         {{1, 31}, {3, 8}, {6, 24}, {8, 4}, {10, 11}, {10, 23}, {12, 23}, {12, 27}}},
        {"Jeanne", "Jeanne", {{2, 4}, {5, 30}}},
        {"noel", "Noël", {{12, 25}}},
        {"zoe", "Zoé", {{5, 2}}},
        {"Fulgence", "Fulgence", {{1, 1}}},
        {"Auguste", "Auguste", {{2, 29}}},
        // Beside a feast label, the name of the same word is a name.
        {"Valentin", "Valentin", {{2, 14}}},
        {"Patrick", "Patrick", {{3, 17}}},
        {"Victoire", "Victoire", {{12, 23}}}, // not 8 May: "Victoire 1945" is a feast
        // The gender marks of the table are not part of the name.
        {"Camille", "Camille", {{7, 14}}},
    };
    for (const auto& c : cases) {
        const NameDayMatch match = FindNameDay(c.query);
        EXPECT_EQ(match.name, c.name) << c.query;
        EXPECT_EQ(match.days, c.days) << c.query;
        EXPECT_TRUE(match.nearNames.empty()) << c.query;
        EXPECT_TRUE(IsKnownFirstName(c.query)) << c.query;
    }
}

TEST(NameDaySearch, APartOfANameIsNotTheName) {
    // "Jean" is a name of its own, but not on the days of Jean-Baptiste alone.
    const NameDayMatch jean = FindNameDay("Jean");
    EXPECT_EQ(std::count(jean.days.begin(), jean.days.end(), NameDayDate{4, 7}), 0);
    for (const char* query :
         {"Baptiste Jean", "jeanbaptiste", "Jean Baptiste Marie", "Camille f", "Camille(f)"})
        EXPECT_TRUE(FindNameDay(query).name.empty()) << query;
}

TEST(NameDaySearch, ANameOnNoDayGivesItsNearNames) {
    const struct {
        const char* query;
        Names near;
    } cases[] = {
        // Within one typing mistake.
        {"Lucy", {"Luc", "Luce"}},
        // Within two, the nearest first.
        {"Aurelian", {"Aurélien", "Aurélie"}},
        // The names that start with what was typed, alphabetically, at most five.
        {"Jea", {"Jean", "Jean-Baptiste", "Jean-Eudes", "Jean-François", "Jean-Gabriel"}},
        {"Jour", {"Jourdain"}},
        {"Xyzzy", {}},
        {"Marie-Pierre", {}},
    };
    for (const auto& c : cases) {
        const NameDayMatch match = FindNameDay(c.query);
        EXPECT_TRUE(match.name.empty()) << c.query;
        EXPECT_TRUE(match.days.empty()) << c.query;
        EXPECT_EQ(match.nearNames, c.near) << c.query;
        EXPECT_LE(match.nearNames.size(), kMaxNearNames);
        EXPECT_FALSE(IsKnownFirstName(c.query)) << c.query;
    }
    // Nothing to look for.
    for (const char* query : {"", "  ", "-", "'"}) {
        const NameDayMatch match = FindNameDay(query);
        EXPECT_TRUE(match.name.empty() && match.nearNames.empty()) << query;
        EXPECT_FALSE(IsKnownFirstName(query)) << query;
    }
}

TEST(NameDaySearch, FeastLabelsAreNoNames) {
    EXPECT_EQ(FirstNamesOfValue("Jour de l'An Fulgence"), Names{"Fulgence"});
    EXPECT_EQ(FeastLabelsOfValue("Jour de l'An Fulgence"), Names{"Jour de l'An"});
    EXPECT_EQ(FirstNamesOfValue("Tino Valentin Saint Valentin"), (Names{"Tino", "Valentin"}));
    EXPECT_EQ(FirstNamesOfValue("Louis Rodolphe Rudolph Rudy Fête de la Musique"),
              (Names{"Louis", "Rodolphe", "Rudolph", "Rudy"}));
    EXPECT_EQ(FirstNamesOfValue("Camille(f) Camille(m) Fête Nationale"), Names{"Camille"});
    EXPECT_EQ(FirstNamesOfValue("Victoire 1945 Désiré Désirée"), (Names{"Désiré", "Désirée"}));
    EXPECT_EQ(FirstNamesOfValue("Armand Jean Victoire"), (Names{"Armand", "Jean", "Victoire"}));
    EXPECT_EQ(FirstNamesOfValue("Toussaint Harold"), Names{"Harold"});
    EXPECT_EQ(FirstNamesOfValue("Défunts"), Names{});
    for (const char* word :
         {"Jour",      "de",        "l'An",      "l an",           "Jour de l'An", "du",
          "des",       "la",        "d'Avril",   "Poisson",        "Fête",         "Fête des Mères",
          "Mères",     "Nationale", "Saint",     "Saint Valentin", "1918",         "1945",
          "Armistice", "Mardi",     "Gras",      "Croix",          "Immaculée",    "Conception",
          "Toussaint", "Défunts",   "Pentecôte", "Chandeleur",     "Carême",       "Innocents",
          "Musique"}) {
        EXPECT_FALSE(IsKnownFirstName(word)) << word;
        EXPECT_TRUE(FindNameDay(word).name.empty()) << word;
        const Names& all = NameDayNames();
        EXPECT_EQ(std::find(all.begin(), all.end(), word), all.end()) << word;
    }
}

// Every label is in the table, and what the labels leave of every value looks like first
// names: a capital first, then letters, a hyphen between two parts; no digit, no apostrophe,
// no lower-case word ("de", "l'An").
TEST(NameDaySearch, TheLabelsLeaveOnlyFirstNames) {
    std::set<std::string> labelsSeen;
    for (const NameDayEntry& entry : NameDayTable()) {
        SCOPED_TRACE(std::string(entry.key) + " " + std::string(entry.value));
        for (const std::string& label : FeastLabelsOfValue(entry.value))
            labelsSeen.insert(label);
        for (const std::string& name : FirstNamesOfValue(entry.value)) {
            ASSERT_FALSE(name.empty());
            const auto first = static_cast<unsigned char>(name[0]);
            EXPECT_TRUE((first >= 'A' && first <= 'Z') || first == 0xC3) << name;
            EXPECT_EQ(name.find_first_of("0123456789'() "), std::string::npos) << name;
            EXPECT_EQ(name.find("--"), std::string::npos) << name;
            EXPECT_NE(name.back(), '-') << name;
            EXPECT_TRUE(IsKnownFirstName(name)) << name;
            // Its own day is among its days.
            const NameDayMatch match = FindNameDay(name);
            EXPECT_EQ(match.name, name);
            const int day = (entry.key[0] - '0') * 10 + (entry.key[1] - '0');
            const int month = (entry.key[3] - '0') * 10 + (entry.key[4] - '0');
            EXPECT_NE(std::find(match.days.begin(), match.days.end(), NameDayDate{month, day}),
                      match.days.end())
                << name;
        }
    }
    for (const std::string_view label : NameDayFeastLabels())
        EXPECT_TRUE(labelsSeen.contains(std::string(label))) << label;
    EXPECT_EQ(labelsSeen.size(), NameDayFeastLabels().size());
}

TEST(NameDaySearch, EveryNameOnceInAlphabeticalOrder) {
    const Names& all = NameDayNames();
    EXPECT_GT(all.size(), 1000u);
    std::set<std::string> folded;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(folded.insert(FoldForSearch(all[i])).second) << all[i];
        if (i > 0) {
            EXPECT_LT(FoldForSearch(all[i - 1]), FoldForSearch(all[i])) << all[i];
        }
    }
    for (const char* name : {"Aurélien", "Jean", "Jean-Baptiste", "Camille", "Lucie", "Zoé"})
        EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << name;
}

// The rule the places and the name days share.
TEST(NearNames, StartsFirstThenFewestMistakes) {
    EXPECT_EQ(MistakesAllowed(3), 0u);
    EXPECT_EQ(MistakesAllowed(4), 1u);
    EXPECT_EQ(MistakesAllowed(5), 1u);
    EXPECT_EQ(MistakesAllowed(6), 2u);
    EXPECT_EQ(MistakesAllowed(9), 2u);
    EXPECT_EQ(MistakesAllowed(10), 3u);
    EXPECT_EQ(TypingMistakes("lucie", "lucei", 3), 1u);   // neighbours swapped
    EXPECT_EQ(TypingMistakes("elodie", "élodie", 3), 1u); // counted in characters
    EXPECT_EQ(TypingMistakes("abc", "xyzuvw", 2), 3u);    // past the limit: limit + 1

    const NearNameRule rule("bord");
    EXPECT_EQ(rule.Rank("bordeaux"), 0u);
    EXPECT_EQ(rule.Rank("bord"), 0u);
    EXPECT_EQ(rule.Rank("bors"), 1u);
    EXPECT_EQ(rule.Rank("brod"), 1u);
    EXPECT_EQ(rule.Rank("lord"), 1u);
    EXPECT_EQ(rule.Rank("boards"), std::nullopt);
    EXPECT_EQ(NearNameRule("").Rank("x"), std::nullopt);

    const std::vector<std::string> names = {"lord", "bordeaux", "bors", "paris", "bord", "borde"};
    const auto at = [&names](std::size_t i) -> std::string_view { return names[i]; };
    // Candidate order among equals.
    EXPECT_EQ(NearNames("bord", names.size(), at, 10), (std::vector<std::size_t>{1, 4, 5, 0, 2}));
    // The caller's order among equals, and its refusals taking no place.
    const auto shorter = [&names](std::size_t a, std::size_t b, std::size_t) {
        return names[a].size() < names[b].size();
    };
    EXPECT_EQ(NearNames("bord", names.size(), at, 3, shorter), (std::vector<std::size_t>{4, 5, 1}));
    EXPECT_EQ(NearNames("bord", names.size(), at, 3, shorter, [](std::size_t i) { return i != 5; }),
              (std::vector<std::size_t>{4, 1, 0}));
    EXPECT_TRUE(NearNames("bord", names.size(), at, 0).empty());
}

} // namespace
} // namespace almanix
