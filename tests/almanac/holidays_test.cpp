// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/holidays.h"

#include <gtest/gtest.h>

#include "astro/calendar.h"

namespace almanix {
namespace {

// TDateTime of a date, counted independently of the code under test (1899-12-30 is day 0).
TDateTime Day(int y, int m, int d) {
    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    auto leap = [](int yy) { return (yy % 4 == 0 && yy % 100 != 0) || yy % 400 == 0; };
    long days = 0;
    for (int yy = 1900; yy < y; ++yy)
        days += leap(yy) ? 366 : 365;
    for (int yy = y; yy < 1900; ++yy)
        days -= leap(yy) ? 366 : 365;
    days += before[m - 1] + (m > 2 && leap(y) ? 1 : 0) + d - 1;
    return static_cast<TDateTime>(days + 2); // 1900-01-01 is day 2
}

TEST(EasterSunday, KnownYears) {
    // Anchors: 1 January 2000 is day 36526, so Easter 2000 (23 April) is day 36639.
    ASSERT_EQ(Day(2000, 1, 1), 36526.0);
    EXPECT_EQ(EasterSunday(2000), 36639.0);
    const struct {
        int year, month, day;
    } cases[] = {{2000, 4, 23}, {2005, 3, 27}, {2024, 3, 31}, {2038, 4, 25},
                 {2285, 3, 22}, {1818, 3, 22}, {2008, 3, 23}, {2011, 4, 24},
                 {2019, 4, 21}, {2025, 4, 20}, {1583, 4, 10}, {9999, 3, 28}};
    for (const auto& c : cases)
        EXPECT_EQ(EasterSunday(static_cast<std::uint16_t>(c.year)), Day(c.year, c.month, c.day))
            << c.year;
}

TEST(EasterSunday, YearsOutsideTheCalendarAreConversionErrors) {
    EXPECT_THROW(EasterSunday(0), EConvertError);
    EXPECT_THROW(EasterSunday(10000), EConvertError);
    EXPECT_THROW(FixedHolidays(10000), EConvertError);
}

TEST(MovableFeasts, Year2000) {
    const auto feasts = MovableFeasts(EasterSunday(2000));
    const char* labels[] = {
        "Pâques : ", "Lundi Pâques : ", "Ascension : ", "Pentecôte : ", "Lundi de Pentecôte : "};
    const TDateTime dates[] = {Day(2000, 4, 23), Day(2000, 4, 24), Day(2000, 6, 1),
                               Day(2000, 6, 11), Day(2000, 6, 12)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(feasts[i].label, labels[i]);
        EXPECT_EQ(feasts[i].date, dates[i]) << labels[i];
    }
}

TEST(FixedHolidays, LabelsAndDatesInDaySheetOrder) {
    const auto holidays = FixedHolidays(2024);
    const struct {
        const char* label;
        int month, day;
    } expected[] = {{"Jour de l'an : ", 1, 1},     {"Fête du travail : ", 5, 1},
                    {"Victoire 1945 : ", 5, 8},    {"Fête nationale : ", 7, 14},
                    {"Assomption : ", 8, 15},      {"Toussaint : ", 11, 1},
                    {"Armistice 1918 : ", 11, 11}, {"Noël : ", 12, 25}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(holidays[i].label, expected[i].label);
        EXPECT_EQ(holidays[i].date, Day(2024, expected[i].month, expected[i].day))
            << expected[i].label;
    }
}

TEST(DayCounts, FirstAndLastDaysOfCommonAndLeapYears) {
    const struct {
        int y, m, d, elapsed, remaining;
    } cases[] = {{2023, 1, 1, 1, 364},   {2024, 1, 1, 1, 365},   {2023, 12, 31, 365, 0},
                 {2024, 12, 31, 366, 0}, {2024, 2, 29, 60, 306}, {2024, 3, 1, 61, 305},
                 {2023, 3, 1, 60, 305},  {2000, 12, 31, 366, 0}, {1900, 12, 31, 365, 0},
                 {1899, 12, 30, 364, 1}};
    for (const auto& c : cases) {
        const TDateTime day = Day(c.y, c.m, c.d);
        EXPECT_EQ(DaysElapsed(day), c.elapsed) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(DaysRemaining(day), c.remaining) << c.y << "-" << c.m << "-" << c.d;
        // The time of day does not move the counts.
        EXPECT_EQ(DaysElapsed(day + 0.99), c.elapsed);
        EXPECT_EQ(DaysRemaining(day + 0.99), c.remaining);
    }
}

} // namespace
} // namespace almanix
