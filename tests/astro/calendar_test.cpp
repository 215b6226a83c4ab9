// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "astro/calendar.h"

using namespace almanix;

TEST(CalendarToJD, UsesTheCalendarInForce) {
    const struct {
        std::uint16_t y, m, d;
        Extended jd;
    } cases[] = {{2000, 1, 1, 2451544.5L},  {1957, 10, 4, 2436115.5L},  {333, 1, 27, 1842712.5L},
                 {1582, 10, 4, 2299159.5L}, {1582, 10, 15, 2299160.5L}, {1500, 2, 29, 2268991.5L},
                 {2024, 2, 29, 2460369.5L}};
    for (const auto& c : cases)
        EXPECT_EQ(CalendarToJD(c.y, c.m, c.d, CalendarChangeJD), c.jd) << c.y << "-" << c.m;
}

TEST(CalendarToJD, RejectsImpossibleDatesWithTheirMessages) {
    const struct {
        std::uint16_t y, m, d;
        const char* message;
    } cases[] = {{1582, 10, 10, "Date invalid due to calendar change"},
                 {1900, 2, 29, "Invalid day"},
                 {2023, 2, 29, "Invalid day"},
                 {2023, 4, 31, "Invalid day"},
                 {2023, 1, 0, "Invalid day"},
                 {2023, 0, 1, "Invalid month"},
                 {2023, 13, 1, "Invalid month"},
                 {0, 1, 1, "Invalid year"},
                 {10000, 1, 1, "Invalid year"}};
    for (const auto& c : cases) {
        try {
            CalendarToJD(c.y, c.m, c.d, CalendarChangeJD);
            ADD_FAILURE() << c.y << "-" << c.m << "-" << c.d << " accepted";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(JDToCalendar, DropsTheTimeOfDayAndSwitchesCalendars) {
    const struct {
        Extended jd;
        CalendarDate date;
    } cases[] = {{2436116.31L, {1957, 10, 4}},
                 {1842713.0L, {333, 1, 27}},
                 {2299159.5L, {1582, 10, 4}},
                 {2299160.5L, {1582, 10, 15}},
                 {2460369.5L, {2024, 2, 29}}};
    for (const auto& c : cases) {
        CalendarDate d{};
        JDToCalendar(c.jd, CalendarChangeJD, d.year, d.month, d.day);
        EXPECT_EQ(d, c.date) << static_cast<double>(c.jd);
    }
    CalendarDate d{};
    EXPECT_THROW(JDToCalendar(-0.5L, CalendarChangeJD, d.year, d.month, d.day), EConvertError);
    try {
        JDToGregorianCalendar(-0.5L, d.year, d.month, d.day);
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Negative julian dates not supported");
    }
}

TEST(JulianDay, DateTimeOffset) {
    EXPECT_EQ(DateTimeToJD(0), 2415018.5L);
    EXPECT_EQ(DateTimeToJD(36526), 2451544.5L);
    EXPECT_EQ(JDToDateTime(2451545.0L), 36526.5);
    EXPECT_EQ(EncodeCalendarDate(2024, 6, 21), 45464.0);
    EXPECT_EQ(DecodeCalendarDate(45464.75), (CalendarDate{2024, 6, 21}));
}

TEST(DayOfWeek, CountsFromSunday) {
    EXPECT_EQ(DayOfWeek(0), 7);                                // 1899-12-30, Saturday
    EXPECT_EQ(DayOfWeek(EncodeCalendarDate(2026, 1, 1)), 5);   // Thursday
    EXPECT_EQ(DayOfWeek(EncodeCalendarDate(2026, 12, 13)), 1); // Sunday
}

TEST(WeekOfYear, FollowsIso8601InBothDirections) {
    const struct {
        std::uint16_t y, m, d;
        int week;
    } cases[] = {{2020, 1, 1, 1},    {2021, 1, 1, 53},  {2021, 1, 3, 53},   {2020, 12, 31, 53},
                 {2021, 1, 4, 1},    {2023, 1, 1, 52},  {2023, 1, 2, 1},    {2026, 1, 1, 1},
                 {2019, 12, 29, 52}, {2019, 12, 30, 1}, {2019, 12, 31, 1},  {2024, 12, 29, 52},
                 {2024, 12, 30, 1},  {2024, 12, 31, 1}, {2025, 12, 28, 52}, {2025, 12, 29, 1},
                 {2026, 12, 31, 53}, {2024, 6, 21, 25}};
    for (const auto& c : cases)
        EXPECT_EQ(WeekOfYear(EncodeCalendarDate(c.y, c.m, c.d) + 0.75), c.week)
            << c.y << "-" << c.m << "-" << c.d;
}
