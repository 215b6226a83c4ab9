// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/namedays.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace almanix {
namespace {

TEST(NameDayTable, HoldsEveryDayOfALeapYearInCalendarOrder) {
    const int lengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const auto table = NameDayTable();
    ASSERT_EQ(table.size(), 366u);
    std::size_t i = 0;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= lengths[month - 1]; ++day, ++i)
            EXPECT_EQ(table[i].key, NameDayKey(day, month));
}

TEST(NameDayTable, GivenValuesHoldCharacterForCharacter) {
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"01/01", "Jour de l'An Fulgence"},
        {"03/01", "Epiphanie Genest Geneviève Ginette"},
        {"14/02", "Tino Valentin Saint Valentin"},
        {"16/02", "Mardi Gras Julienne Lucile Onésime Paméla Pamphile"},
        {"21/02", "Carême"},
        {"29/02", "Augusta Auguste"},
        {"01/03", "Albin Albine Auban Aubane Aubin Aubry"},
        {"05/03", "Olive Olivette Olivia Olivier"},
        {"01/05", "Fête du Travail Andéol Brieux Florine Jérémie Muguet Muguette Tamara"},
        {"19/05", "Célestin Célestine Erwan Yves Yvon Yvonne Pentecôte"},
        {"26/05", "Bérenger Bérengère Fête des Mères"},
        {"14/07", "Camille(f) Camille(m) Fête Nationale"},
        {"02/11", "Défunts"},
        {"11/11", "Armistice 1918 Martin Vérane"},
        {"25/12", "Emmanuel Emmanuelle Manoël Manuel Manuelle Nello Noël Noëlie Noëlla Noëlle"},
        {"31/12", "Colomba Colombe Silvestre Sylvestre"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameDaysForKey(c.key), c.value) << c.key;
}

// Observances of more than one word, which count as one item when names are compared.
const char* const kObservances[] = {"Jour de l'An",       "Saint Valentin",      "Mardi Gras",
                                    "Fête du Travail",    "Fête des Mères",      "Fête des Pères",
                                    "Fête Nationale",     "Armistice 1918",      "Victoire 1945",
                                    "Saint Patrick",      "Poisson d'Avril",     "Croix Glorieuse",
                                    "Fête de la Musique", "Immaculée Conception"};

std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

TEST(NameDayTable, EveryValueIsWellFormed) {
    for (const NameDayEntry& entry : NameDayTable()) {
        std::string value(entry.value);
        SCOPED_TRACE(std::string(entry.key) + " " + value);
        ASSERT_FALSE(value.empty());
        EXPECT_NE(value.front(), ' ');
        EXPECT_NE(value.back(), ' ');
        EXPECT_EQ(value.find("  "), std::string::npos);
        EXPECT_LE(Utf8Length(value), 234u);
        for (const char* observance : kObservances)
            if (auto at = value.find(observance); at != std::string::npos)
                value.replace(at, std::string(observance).size(), "#obs");
        std::set<std::string> seen;
        std::size_t start = 0;
        while (start <= value.size()) {
            const std::size_t end = std::min(value.find(' ', start), value.size());
            const std::string name = value.substr(start, end - start);
            EXPECT_TRUE(seen.insert(name).second) << "twice: " << name;
            // A name starts with a capital letter (accented capitals are two bytes, 0xC3 ...).
            const auto first = static_cast<unsigned char>(name[0]);
            EXPECT_TRUE((first >= 'A' && first <= 'Z') || first == 0xC3 || name[0] == '#') << name;
            start = end + 1;
        }
    }
}

TEST(NameDayLookup, BuildsTheKeyFromDayAndMonth) {
    EXPECT_EQ(NameDayKey(5, 3), "05/03");
    EXPECT_EQ(NameDayKey(31, 12), "31/12");
    EXPECT_EQ(NameDays(5, 3), "Olive Olivette Olivia Olivier");
    EXPECT_EQ(NameDays(29, 2), "Augusta Auguste");
    EXPECT_EQ(NameDays(1, 3), "Albin Albine Auban Aubane Aubin Aubry");
    EXPECT_EQ(NameDays(31, 12), "Colomba Colombe Silvestre Sylvestre");
}

TEST(NameDayLookup, MissingKeysGiveAnEmptyValue) {
    for (const auto& [day, month] : std::vector<std::pair<int, int>>{
             {30, 2}, {31, 4}, {0, 1}, {1, 13}, {32, 1}, {-1, 5}, {100, 1}})
        EXPECT_EQ(NameDays(day, month), "") << day << "/" << month;
    EXPECT_EQ(NameDaysForKey("5/3"), "");
    EXPECT_EQ(NameDaysForKey(""), "");
}

} // namespace
} // namespace almanix
