// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/holidayhistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/calendar.h"

namespace almanix {
namespace {

TDateTime Day(int y, int m, int d) {
    return EncodeCalendarDate(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m),
                              static_cast<std::uint16_t>(d));
}

// The day sheet's thirteen: the Easter feasts, then the fixed holidays.
std::vector<Holiday> DaySheetHolidays(int year) {
    std::vector<Holiday> out;
    for (const Holiday& h : MovableFeasts(EasterSunday(static_cast<std::uint16_t>(year))))
        out.push_back(h);
    for (const Holiday& h : FixedHolidays(static_cast<std::uint16_t>(year)))
        out.push_back(h);
    return out;
}

bool Lists(const std::vector<DatedHoliday>& holidays, std::string_view id) {
    return std::any_of(holidays.begin(), holidays.end(),
                       [&](const DatedHoliday& h) { return h.id == id; });
}

TEST(NationalHolidays, Year2026IsTheDaySheetsThirteenInItsOrder) {
    const std::vector<DatedHoliday> holidays = NationalHolidays(2026);
    const std::vector<Holiday> sheet = DaySheetHolidays(2026);
    ASSERT_EQ(holidays.size(), 13u);
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        EXPECT_EQ(holidays[i].label, sheet[i].label) << i;
        EXPECT_EQ(holidays[i].date, sheet[i].date) << sheet[i].label;
        EXPECT_EQ(holidays[i].AsDaySheetEntry().label, sheet[i].label);
    }
    EXPECT_EQ(holidays[0].date, Day(2026, 4, 5)); // Easter 2026
    EXPECT_EQ(holidays[4].name, "Lundi de Pentecôte");
    EXPECT_EQ(holidays[12].date, Day(2026, 12, 25));
}

TEST(NationalHolidays, EveryYearSince1982IsTheDaySheetsThirteen) {
    for (int year = 1982; year <= 9999; ++year) {
        const std::vector<DatedHoliday> holidays = NationalHolidays(year);
        const std::vector<Holiday> sheet = DaySheetHolidays(year);
        ASSERT_EQ(holidays.size(), sheet.size()) << year;
        for (std::size_t i = 0; i < sheet.size(); ++i)
            ASSERT_TRUE(holidays[i].label == sheet[i].label && holidays[i].date == sheet[i].date)
                << year << " " << sheet[i].label;
    }
}

TEST(NationalHolidays, EachHolidayOnlyInTheYearsTheLawMadeItOne) {
    const struct {
        int year;
        const char* id;
        bool listed;
    } cases[] = {
        {1801, "noel", false},
        {1802, "noel", true},
        {1802, "ascension", true},
        {1802, "paques", true},
        {1810, "jour-an", false},
        {1811, "jour-an", true},
        {1879, "fete-nationale", false},
        {1880, "fete-nationale", true},
        {1885, "lundi-paques", false},
        {1886, "lundi-paques", true},
        {1885, "lundi-pentecote", false},
        {1886, "lundi-pentecote", true},
        {1921, "armistice-1918", false},
        {1922, "armistice-1918", true},
        {1941, "fete-travail", false},
        {1945, "fete-travail", false},
        {1946, "fete-travail", true},
        {1947, "fete-travail", true},
        {1952, "victoire-1945", false},
        {1953, "victoire-1945", true},
        {1958, "victoire-1945", true},
        {1959, "victoire-1945", false},
        {1964, "victoire-1945", false},
        {1965, "victoire-1945", true},
        {1966, "victoire-1945", false},
        {1981, "victoire-1945", false},
        {1982, "victoire-1945", true},
        {2005, "lundi-pentecote", true},
        {2006, "lundi-pentecote", true},
        {2007, "lundi-pentecote", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lists(NationalHolidays(c.year), c.id), c.listed) << c.year << " " << c.id;
}

TEST(NationalHolidays, BeforeTheConcordatNoneAndIn1900TenInSheetOrder) {
    EXPECT_TRUE(NationalHolidays(1583).empty());
    EXPECT_TRUE(NationalHolidays(1801).empty());
    std::vector<std::string> ids;
    for (const DatedHoliday& h : NationalHolidays(1900))
        ids.emplace_back(h.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"paques", "lundi-paques", "ascension", "pentecote",
                                             "lundi-pentecote", "jour-an", "fete-nationale",
                                             "assomption", "toussaint", "noel"}));
}

TEST(RegionalHolidays, TheExtraDaysOfEachRegionIn2026) {
    const struct {
        Region region;
        std::vector<std::pair<std::string, TDateTime>> days;
    } cases[] = {
        {Region::Metropole, {}},
        {Region::AlsaceMoselle,
         {{"Vendredi saint", Day(2026, 4, 3)}, {"Saint-Étienne", Day(2026, 12, 26)}}},
        {Region::Mayotte, {{"Abolition de l'esclavage", Day(2026, 4, 27)}}},
        {Region::Martinique, {{"Abolition de l'esclavage", Day(2026, 5, 22)}}},
        {Region::Guadeloupe, {{"Abolition de l'esclavage", Day(2026, 5, 27)}}},
        {Region::Guyane, {{"Abolition de l'esclavage", Day(2026, 6, 10)}}},
        {Region::LaReunion, {{"Abolition de l'esclavage", Day(2026, 12, 20)}}},
        {Region::NouvelleCaledonie, {{"Fête de la citoyenneté", Day(2026, 9, 24)}}},
        {Region::PolynesieFrancaise,
         {{"Arrivée de l'Évangile", Day(2026, 3, 5)},
          {"Vendredi saint", Day(2026, 4, 3)},
          {"Matāri'i i ni'a", Day(2026, 11, 20)}}},
        {Region::SaintPierreEtMiquelon, {}},
        {Region::WallisEtFutuna,
         {{"Saint Pierre Chanel", Day(2026, 4, 28)}, {"Fête du territoire", Day(2026, 7, 29)}}},
        {Region::SaintBarthelemy, {{"Abolition de l'esclavage", Day(2026, 10, 9)}}},
        {Region::SaintMartin, {{"Abolition de l'esclavage", Day(2026, 5, 28)}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, TDateTime>> got;
        for (const DatedHoliday& h : RegionalHolidays(2026, c.region)) {
            got.emplace_back(h.name, h.date);
            EXPECT_EQ(h.region, RegionId(c.region));
            EXPECT_FALSE(h.source.empty());
        }
        EXPECT_EQ(got, c.days) << RegionId(c.region);
    }
}

TEST(RegionalHolidays, FirstYears) {
    const struct {
        int year;
        Region region;
        std::size_t count;
    } cases[] = {
        {1917, Region::AlsaceMoselle, 0},
        {1918, Region::AlsaceMoselle, 1},
        {1919, Region::AlsaceMoselle, 2},
        {1982, Region::LaReunion, 0},
        {1983, Region::LaReunion, 1},
        {1983, Region::Guadeloupe, 0},
        {1984, Region::Guadeloupe, 1},
        {1983, Region::Mayotte, 0},
        {1984, Region::Mayotte, 1},
        {1983, Region::SaintBarthelemy, 0},
        {1984, Region::SaintBarthelemy, 1},
        {1994, Region::NouvelleCaledonie, 0},
        {1995, Region::NouvelleCaledonie, 1},
        {1984, Region::PolynesieFrancaise, 0},
        {1985, Region::PolynesieFrancaise, 3},
        {1961, Region::WallisEtFutuna, 0},
        {1962, Region::WallisEtFutuna, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegionalHolidays(c.year, c.region).size(), c.count)
            << c.year << " " << RegionId(c.region);
    EXPECT_EQ(RegionalHolidays(1918, Region::AlsaceMoselle)[0].id, "saint-etienne");
}

// The overseas collectivities' own days, 2000 to 2035, as their texts give them: the decree of
// 23 April 2012 (Saint-Barthélemy, Saint-Martin), the circulars of 2018 and 2019 (Saint-Martin's
// 28 May), Polynesia's loi du pays of 2025, New Caledonia's and Wallis-et-Futuna's lists
// (resources/holidays/holidays.tsv names each text). Each row: the year, the region, its days.
TEST(RegionalHolidays, TheOverseasCollectivitiesFrom2000To2035) {
    using Days = std::vector<std::pair<std::string, TDateTime>>;
    const std::string abolition = "Abolition de l'esclavage";
    const struct {
        int year;
        Region region;
        Days days;
    } cases[] = {
        // Saint-Barthélemy: Guadeloupe's 27 May until the decree of 2012, then 9 October.
        {2000, Region::SaintBarthelemy, {{abolition, Day(2000, 5, 27)}}},
        {2011, Region::SaintBarthelemy, {{abolition, Day(2011, 5, 27)}}},
        {2012, Region::SaintBarthelemy, {{abolition, Day(2012, 10, 9)}}},
        {2035, Region::SaintBarthelemy, {{abolition, Day(2035, 10, 9)}}},
        // Saint-Martin: 27 May (the decree of 2012 kept it), 28 May since 2018.
        {2007, Region::SaintMartin, {{abolition, Day(2007, 5, 27)}}},
        {2012, Region::SaintMartin, {{abolition, Day(2012, 5, 27)}}},
        {2017, Region::SaintMartin, {{abolition, Day(2017, 5, 27)}}},
        {2018, Region::SaintMartin, {{abolition, Day(2018, 5, 28)}}},
        {2035, Region::SaintMartin, {{abolition, Day(2035, 5, 28)}}},
        // Saint-Pierre-et-Miquelon: the national list alone.
        {2000, Region::SaintPierreEtMiquelon, {}},
        {2026, Region::SaintPierreEtMiquelon, {}},
        // New Caledonia: 24 September.
        {2000, Region::NouvelleCaledonie, {{"Fête de la citoyenneté", Day(2000, 9, 24)}}},
        {2035, Region::NouvelleCaledonie, {{"Fête de la citoyenneté", Day(2035, 9, 24)}}},
        // French Polynesia: 29 June until 2024, 20 November from 2025; Good Friday, 5 March.
        {2000,
         Region::PolynesieFrancaise,
         {{"Arrivée de l'Évangile", Day(2000, 3, 5)},
          {"Vendredi saint", Day(2000, 4, 21)},
          {"Fête de l'autonomie", Day(2000, 6, 29)}}},
        {2024,
         Region::PolynesieFrancaise,
         {{"Arrivée de l'Évangile", Day(2024, 3, 5)},
          {"Vendredi saint", Day(2024, 3, 29)},
          {"Fête de l'autonomie", Day(2024, 6, 29)}}},
        {2025,
         Region::PolynesieFrancaise,
         {{"Arrivée de l'Évangile", Day(2025, 3, 5)},
          {"Vendredi saint", Day(2025, 4, 18)},
          {"Matāri'i i ni'a", Day(2025, 11, 20)}}},
        {2035,
         Region::PolynesieFrancaise,
         {{"Arrivée de l'Évangile", Day(2035, 3, 5)},
          {"Vendredi saint", Day(2035, 3, 23)},
          {"Matāri'i i ni'a", Day(2035, 11, 20)}}},
        // Wallis-et-Futuna: 28 April and 29 July.
        {2000,
         Region::WallisEtFutuna,
         {{"Saint Pierre Chanel", Day(2000, 4, 28)}, {"Fête du territoire", Day(2000, 7, 29)}}},
        {2035,
         Region::WallisEtFutuna,
         {{"Saint Pierre Chanel", Day(2035, 4, 28)}, {"Fête du territoire", Day(2035, 7, 29)}}},
    };
    for (const auto& c : cases) {
        Days got;
        for (const DatedHoliday& h : RegionalHolidays(c.year, c.region))
            got.emplace_back(h.name, h.date);
        EXPECT_EQ(got, c.days) << c.year << " " << RegionId(c.region);
        // Every collectivity keeps the thirteen national holidays.
        EXPECT_EQ(HolidaysOfYear(c.year, c.region).size(), 13 + c.days.size())
            << c.year << " " << RegionId(c.region);
    }
}

TEST(HolidaysOfYear, TheNationalOnesThenTheRegionsOwn) {
    const std::vector<DatedHoliday> all = HolidaysOfYear(2026, Region::AlsaceMoselle);
    ASSERT_EQ(all.size(), 15u);
    EXPECT_EQ(all[12].name, "Noël");
    EXPECT_EQ(all[13].name, "Vendredi saint");
    EXPECT_EQ(all[14].name, "Saint-Étienne");
    EXPECT_EQ(HolidaysOfYear(2026, Region::Metropole).size(), 13u);
}

TEST(HolidaysOfYear, WholeGregorianRangeAndItsLimits) {
    for (int year = FirstGregorianYear; year <= 9999; ++year)
        for (const Region region : AllRegions())
            for (const DatedHoliday& h : HolidaysOfYear(year, region))
                ASSERT_EQ(DecodeCalendarDate(h.date).year, year) << year << " " << h.id;
    const std::vector<DatedHoliday> last = HolidaysOfYear(9999, Region::AlsaceMoselle);
    EXPECT_EQ(last.front().date, Day(9999, 3, 28)); // Easter 9999
    EXPECT_EQ(last[13].date, Day(9999, 3, 26));
    EXPECT_EQ(last[14].date, Day(9999, 12, 26));
    for (const int year : {0, 1, 1582, 10000, -5})
        EXPECT_THROW(HolidaysOfYear(year, Region::Metropole), EConvertError) << year;
    EXPECT_THROW(RegionalHolidays(1582, Region::Guyane), EConvertError);
}

} // namespace
} // namespace almanix
