// SPDX-License-Identifier: GPL-3.0-or-later
// Places no computation accepts (a damaged places index, a bad file): every entry point of the
// day's model answers "none" at once, never a loop nor numbers that are not numbers.
#include <gtest/gtest.h>

#include <limits>

#include "almanac/daychart.h"
#include "almanac/daysheet.h"
#include "almanac/reminders.h"
#include "almanac/yearchart.h"

namespace almanix {
namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

TEST(PlacesNotOnTheEarth, AreRefusedByEveryEntryPoint) {
    const struct {
        const char* name;
        Place place;
    } cases[] = {
        {"latitude NaN", {kNaN, 2.35L}},          {"longitude NaN", {48.85L, kNaN}},
        {"latitude +inf", {kInf, 2.35L}},         {"longitude -inf", {48.85L, -kInf}},
        {"latitude beyond the pole", {90.5L, 0}}, {"longitude beyond 180", {0, 180.5L}},
    };
    const FixedOffsetZone zone(3600);
    ReminderOptions everything;
    everything.names = {"Lucie"};
    everything.minutesBeforeSunset = 30;
    everything.minutesBeforeGoldenHour = 30;
    everything.skyEvents = true;
    // The 13th of December 2026: Sainte-Lucie, and a sunset at any place on the Earth.
    const CalendarDate day{2026, 12, 13};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.place.onEarth());
        EXPECT_FALSE(ComputeDaySheet(UtInstant::FromCalendar(day, {12, 0, 0, 0}), c.place, zone));
        EXPECT_FALSE(ComputeDayChart(day, c.place, zone));
        EXPECT_FALSE(ComputeYearChart(2026, c.place, zone));
        const std::vector<Reminder> reminders =
            DayReminders(day, c.place, zone, DefaultRegion, everything);
        ASSERT_EQ(reminders.size(), 1u);
        EXPECT_EQ(reminders[0].kind, ReminderKind::NameDay);
    }
    // The edges of the ranges are places.
    for (const Place edge : {Place{90, 180}, Place{-90, -180}})
        EXPECT_TRUE(edge.onEarth());
}

} // namespace
} // namespace almanix
