// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/daysheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "settings/position.h"
#include "support/places.h"

namespace almanix {
namespace {

// 48 deg 50' N, 1 deg 40' E: the place of the published reference times.
const Place kParis = almanix::testing::kDefaultPositionMinutesAdded;
const FixedOffsetZone kSummerTime(2 * 3600);
const FixedOffsetZone kWinterTime(3600);

WallTime Local(std::uint16_t y, std::uint16_t m, std::uint16_t d, int h = 0, int min = 0) {
    return WallTime::FromCalendar({y, m, d}, {h, min, 0, 0});
}

UtInstant Ut(std::uint16_t y, std::uint16_t m, std::uint16_t d, int h = 0) {
    return UtInstant::FromCalendar({y, m, d}, {h, 0, 0, 0});
}

DaySheet SheetAt(WallTime local, const Place& place, const TimeZone& zone) {
    const std::optional<DaySheet> sheet = ComputeDaySheet(ToUt(local, zone), place, zone);
    EXPECT_TRUE(sheet.has_value());
    return sheet.value_or(DaySheet{});
}

std::string Text(const DaySheet& s, const SkyEvent& e) {
    if (!e.occurs())
        return "-";
    const ClockTime t = s.LocalTime(e.ut).Time();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

std::array<std::string, 3> Texts(const DaySheet& s) {
    return {Text(s, s.daylight.events[0]), Text(s, s.daylight.events[1]),
            Text(s, s.daylight.events[2])};
}

TEST(DayModel, TheMomentItsDayAndItsOffset) {
    const DaySheet s = SheetAt(Local(2024, 6, 21, 10), kParis, kSummerTime);
    EXPECT_EQ(s.instant, Local(2024, 6, 21, 10));
    EXPECT_EQ(s.date, (CalendarDate{2024, 6, 21}));
    EXPECT_EQ(s.utOffsetSeconds, 7200);
    EXPECT_EQ(s.place.latitude, kParis.latitude);
    EXPECT_EQ(s.place.longitude, kParis.longitude);
    // Late in the evening of the 21st west of Greenwich it is the 22nd in UT: the sheet is the
    // local day's.
    const FixedOffsetZone newYork(-4 * 3600);
    EXPECT_EQ(SheetAt(Local(2024, 6, 21, 23), kParis, newYork).date, (CalendarDate{2024, 6, 21}));
}

TEST(DayModel, SunTimesInLocalTimeEachWithItsStatus) {
    const struct {
        const char* what;
        WallTime local;
        Place place;
        const TimeZone& zone;
        std::array<std::string, 3> expected;
    } cases[] = {
        {"Paris, summer",
         Local(2024, 6, 21, 10),
         kParis,
         kSummerTime,
         {"05:49:52", "13:55:15", "22:00:36"}},
        {"Paris, winter",
         Local(2024, 12, 21, 10),
         kParis,
         kWinterTime,
         {"08:44:07", "12:51:37", "16:59:07"}},
        {"70 N, midnight sun",
         Local(2024, 6, 21, 10),
         {70, 1.666667L},
         kSummerTime,
         {"-", "13:55:15", "-"}},
        {"66 N, the noon alone",
         Local(2024, 6, 21, 10),
         {66, 1.666667L},
         kSummerTime,
         {"-", "13:55:15", "-"}},
        {"67 N, noon below the horizon",
         Local(2024, 12, 21, 10),
         {67, 1.666667L},
         kWinterTime,
         {"12:06:35", "12:51:37", "13:36:38"}},
        {"the pole", Local(2024, 12, 21, 10), {-90, 0}, UtcZone(), {"-", "11:58:17", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DaySheet s = SheetAt(c.local, c.place, c.zone);
        EXPECT_EQ(Texts(s), c.expected);
        for (int i = 0; i < 3; ++i) {
            if (s.daylight.events[i].status == EventStatus::Occurs) {
                EXPECT_EQ(s.LocalTime(s.daylight.events[i].ut),
                          ToLocal(UtInstant::FromTDateTime(s.daylight.events[i].ut), c.zone));
            }
        }
    }
}

TEST(DayModel, TheSunsEventsAreThoseOfTheLocalDay) {
    // In Tokyo the local day 2024-06-21 begins at 15:00 UT on the 20th: its sunrise is in that
    // UT day, its solar noon and sunset in the next.
    const FixedOffsetZone tokyo(9 * 3600);
    const DaySheet s = SheetAt(Local(2024, 6, 21, 6), {35.69L, 139.69L}, tokyo);
    const std::pair<const char*, CalendarDate> expected[] = {
        {"04:25:42", {2024, 6, 20}}, {"11:43:04", {2024, 6, 21}}, {"19:00:26", {2024, 6, 21}}};
    for (std::size_t i = 0; i < 3; ++i) {
        const SkyEvent& e = s.daylight.events[i];
        ASSERT_EQ(e.status, EventStatus::Occurs);
        EXPECT_EQ(s.LocalTime(e.ut).Date(), (CalendarDate{2024, 6, 21}));
        EXPECT_EQ(Text(s, e), expected[i].first);
        EXPECT_EQ(UtInstant::FromTDateTime(e.ut).Date(), expected[i].second);
    }
}

TEST(DayModel, HolidaysInTheSheetsOrderAndTheDayCounts) {
    const DaySheet s = SheetAt(Local(2024, 12, 31, 23, 59), kParis, kWinterTime);
    const struct {
        const char* label;
        CalendarDate date;
    } expected[13] = {{"Pâques : ", {2024, 3, 31}},
                      {"Lundi Pâques : ", {2024, 4, 1}},
                      {"Ascension : ", {2024, 5, 9}},
                      {"Pentecôte : ", {2024, 5, 19}},
                      {"Lundi de Pentecôte : ", {2024, 5, 20}},
                      {"Jour de l'an : ", {2024, 1, 1}},
                      {"Fête du travail : ", {2024, 5, 1}},
                      {"Victoire 1945 : ", {2024, 5, 8}},
                      {"Fête nationale : ", {2024, 7, 14}},
                      {"Assomption : ", {2024, 8, 15}},
                      {"Toussaint : ", {2024, 11, 1}},
                      {"Armistice 1918 : ", {2024, 11, 11}},
                      {"Noël : ", {2024, 12, 25}}};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(s.holidays[i].label, expected[i].label);
        EXPECT_EQ(s.holidays[i].date, expected[i].date) << expected[i].label;
    }
    EXPECT_EQ(s.easter, (CalendarDate{2024, 3, 31}));
    EXPECT_EQ(s.daysElapsed, 366);
    EXPECT_EQ(s.daysRemaining, 0);
    EXPECT_EQ(s.nameDays, "Colomba Colombe Silvestre Sylvestre");

    const DaySheet leap = SheetAt(Local(2000, 2, 29, 12), kParis, kWinterTime);
    EXPECT_EQ(leap.easter, (CalendarDate{2000, 4, 23}));
    EXPECT_EQ(leap.holidays[4].date, (CalendarDate{2000, 6, 12}));
    EXPECT_EQ(leap.daysElapsed, 60);
    EXPECT_EQ(leap.daysRemaining, 306);
    EXPECT_EQ(leap.week, 9);
    EXPECT_EQ(leap.nameDays, "Augusta Auguste");
}

TEST(DayModel, TheMoonAtTheMomentItsNameAtMidnight) {
    // Full moon on 22 June 2024 at 01:08 UT: the evening before is already gibbous to full.
    const DaySheet s = SheetAt(Local(2024, 6, 21, 22), kParis, kSummerTime);
    const TDateTime moment = s.instant.ToTDateTime();
    EXPECT_EQ(s.phaseAngle, MoonPhaseAngle(moment));
    EXPECT_EQ(s.moonAge, MoonAge(moment));
    EXPECT_EQ(s.illuminatedFraction, IlluminatedFraction(s.phaseAngle));
    EXPECT_GT(s.illuminatedFraction, 0.99L);
    EXPECT_GT(s.phaseAngle, 0); // still waxing
    EXPECT_EQ(s.phaseOctant, PhaseOctant(static_cast<TDateTime>(s.instant.DayNumber())));
    EXPECT_EQ(s.phaseOctant, poFullMoon);
    EXPECT_EQ(s.phaseName, "Pleine lune");
    EXPECT_GT(s.moon.Distance, 350000);
    EXPECT_GT(s.sun.Distance, 1.5e8);
}

TEST(DayModel, OnlyTheGregorianCalendarsDaysUpTo9999) {
    const struct {
        UtInstant ut;
        const TimeZone& zone;
        bool covered;
    } cases[] = {
        {Ut(1582, 10, 15), UtcZone(), true},
        {Ut(1582, 10, 4, 23), UtcZone(), false},
        {Ut(9999, 12, 31, 21), kSummerTime, true},
        {Ut(9999, 12, 31, 22), kSummerTime, false}, // already 10000-01-01 on the wall clock
        {Ut(9999, 12, 31, 22), UtcZone(), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeDaySheet(c.ut, kParis, c.zone).has_value(), c.covered)
            << c.ut.ToTDateTime();
}

} // namespace
} // namespace almanix
