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
        {1917, Region::AlsaceMoselle, 0}, {1918, Region::AlsaceMoselle, 1},
        {1919, Region::AlsaceMoselle, 2}, {1982, Region::LaReunion, 0},
        {1983, Region::LaReunion, 1},     {1983, Region::Guadeloupe, 0},
        {1984, Region::Guadeloupe, 1},    {1983, Region::Mayotte, 0},
        {1984, Region::Mayotte, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegionalHolidays(c.year, c.region).size(), c.count)
            << c.year << " " << RegionId(c.region);
    EXPECT_EQ(RegionalHolidays(1918, Region::AlsaceMoselle)[0].id, "saint-etienne");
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
