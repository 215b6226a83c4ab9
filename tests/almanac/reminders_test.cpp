// SPDX-License-Identifier: GPL-3.0-or-later
// The planner of the reminders on a fixed clock: what is given when, once, and never for a past
// day.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "almanac/daysheet.h"
#include "almanac/reminders.h"
#include "support/places.h"
#include "tests/support/cet2024.h"

namespace almanix {
namespace {

using almanix::testing::kParis;
using almanix::testing::kTromso;
const testing::Cet2024 kParisClock;

UtInstant Wall(std::uint16_t month, std::uint16_t day, int hour, int minute = 0) {
    return ToUt(WallTime::FromCalendar({2024, month, day}, {hour, minute}), kParisClock);
}

std::vector<std::string> Keys(const std::vector<Reminder>& reminders) {
    std::vector<std::string> keys;
    for (const Reminder& reminder : reminders)
        keys.push_back(reminder.key);
    return keys;
}

ReminderOptions LucieAndDesire() {
    ReminderOptions options;
    options.names = {"lucie", "DESIRE", "Lucy"};
    return options;
}

// One start of the program (or a wake-up, or the timer firing): what it gives and when it looks
// again.
struct PlanCase {
    const char* what;
    UtInstant now;
    std::set<std::string> given;
    std::vector<std::string> dueNow;
    UtInstant next;
};

TEST(ReminderPlanTest, GivesEachDaysRemindersOnceFromTheirTime) {
    const PlanCase cases[] = {
        {"a start before the reminders' time waits for it",
         Wall(12, 13, 7),
         {},
         {},
         Wall(12, 13, 8)},
        {"a start after it gives them at once",
         Wall(12, 13, 9),
         {},
         {"2024-12-13 fete"},
         Wall(12, 14, 0)},
        {"a wake-up late in the evening still gives them",
         Wall(12, 13, 23, 59),
         {},
         {"2024-12-13 fete"},
         Wall(12, 14, 0)},
        {"a restart the same day repeats nothing",
         Wall(12, 13, 9),
         {"2024-12-13 fete"},
         {},
         Wall(12, 14, 0)},
        {"past midnight, yesterday's are not given", Wall(12, 14, 0, 1), {}, {}, Wall(12, 15, 0)},
        {"the eve of a holiday, itself a holiday, names the next one",
         Wall(5, 8, 8),
         {},
         {"2024-05-08 fete", "2024-05-08 ferie"},
         Wall(5, 9, 0)},
        {"the day summer time begins: 08:00 is 06:00 UT",
         Wall(3, 31, 0, 30),
         {},
         {},
         UtInstant::FromCalendar({2024, 3, 31}, {6, 0})},
        {"that day ends at 22:00 UT",
         Wall(3, 31, 9),
         {"2024-03-31 ferie"},
         {},
         UtInstant::FromCalendar({2024, 3, 31}, {22, 0})},
        {"the day winter time comes back ends at 23:00 UT",
         Wall(10, 27, 9),
         {},
         {},
         UtInstant::FromCalendar({2024, 10, 27}, {23, 0})},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ReminderPlan plan =
            PlanReminders(c.now, kParis, kParisClock, Region::Metropole, LucieAndDesire(), c.given);
        EXPECT_EQ(Keys(plan.dueNow), c.dueNow);
        EXPECT_EQ(plan.next, c.next);
        EXPECT_GT(plan.next, c.now);
    }
}

TEST(ReminderPlanTest, WishesTheNamesAsTheTableWritesThem) {
    const auto reminders =
        DayReminders({2024, 5, 8}, kParis, kParisClock, Region::Metropole, LucieAndDesire());
    ASSERT_FALSE(reminders.empty());
    EXPECT_EQ(reminders[0].kind, ReminderKind::NameDay);
    EXPECT_EQ(reminders[0].names, (std::vector<std::string>{"Désiré"}));
    EXPECT_EQ(reminders[1].kind, ReminderKind::HolidayEve);
    EXPECT_EQ(reminders[1].holiday, "Ascension");
    EXPECT_EQ(reminders[1].holidayDate, (CalendarDate{2024, 5, 9}));
    EXPECT_EQ(UnknownNames(LucieAndDesire()), (std::vector<std::string>{"Lucy"}));
}

TEST(ReminderPlanTest, HolidayEveFollowsTheRegionAndTheOption) {
    ReminderOptions options;
    // 26 December is a holiday in Alsace-Moselle only.
    EXPECT_EQ(
        Keys(DayReminders({2024, 12, 25}, kParis, kParisClock, Region::AlsaceMoselle, options)),
        (std::vector<std::string>{"2024-12-25 ferie"}));
    EXPECT_TRUE(
        DayReminders({2024, 12, 25}, kParis, kParisClock, Region::Metropole, options).empty());
    options.holidayEve = false;
    EXPECT_TRUE(
        DayReminders({2024, 12, 25}, kParis, kParisClock, Region::AlsaceMoselle, options).empty());
}

TEST(ReminderPlanTest, EveningRemindersComeBeforeTheirEventAndExpireWithIt) {
    ReminderOptions options;
    options.holidayEve = false;
    options.minutesBeforeSunset = 30;
    options.minutesBeforeGoldenHour = 20;
    const UtInstant noon = Wall(12, 13, 12);
    const auto sheet = ComputeDaySheet(noon, kParis, kParisClock);
    ASSERT_TRUE(sheet);
    const UtInstant sunset = UtInstant::FromTDateTime(sheet->daylight.set().ut);
    const UtInstant golden = UtInstant::FromTDateTime(sheet->sky.goldenHour.evening.start.ut);

    const auto reminders =
        DayReminders({2024, 12, 13}, kParis, kParisClock, Region::Metropole, options);
    ASSERT_EQ(Keys(reminders),
              (std::vector<std::string>{"2024-12-13 heure_doree", "2024-12-13 coucher"}));
    EXPECT_EQ(reminders[0].due, golden.AddSeconds(-20 * 60));
    EXPECT_EQ(reminders[1].due, sunset.AddSeconds(-30 * 60));
    EXPECT_EQ(reminders[1].expires, sunset);

    const PlanCase cases[] = {
        {"at noon, the golden hour's comes first", noon, {}, {}, golden.AddSeconds(-20 * 60)},
        {"between the two",
         golden.AddSeconds(-60),
         {"2024-12-13 heure_doree"},
         {},
         sunset.AddSeconds(-30 * 60)},
        {"a start ten minutes before sunset gives it late",
         sunset.AddSeconds(-600),
         {},
         {"2024-12-13 coucher"},
         Wall(12, 14, 0)},
        {"after sunset nothing is left", sunset.AddSeconds(1), {}, {}, Wall(12, 14, 0)},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ReminderPlan plan =
            PlanReminders(c.now, kParis, kParisClock, Region::Metropole, options, c.given);
        EXPECT_EQ(Keys(plan.dueNow), c.dueNow);
        EXPECT_EQ(plan.next, c.next);
    }
}

TEST(ReminderPlanTest, NoSunsetReminderOnAPolarNight) {
    ReminderOptions options;
    options.minutesBeforeSunset = 30;
    options.minutesBeforeGoldenHour = 30;
    const FixedOffsetZone oslo(3600);
    EXPECT_TRUE(DayReminders({2024, 12, 13}, kTromso, oslo, Region::Metropole, options).empty());
    // Midsummer: the sun does not set, though it goes down through the golden hour's +6°.
    const auto midsummer =
        DayReminders({2024, 6, 21}, kTromso, FixedOffsetZone(7200), Region::Metropole, options);
    ASSERT_EQ(Keys(midsummer), (std::vector<std::string>{"2024-06-21 heure_doree"}));
}

TEST(ReminderPlanTest, FullMoonsAndSeasonsOnTheirDay) {
    ReminderOptions options;
    options.holidayEve = false;
    options.skyEvents = true;
    // 2024-12-15 09:02 UT full moon; 2024-12-21 09:21 UT winter solstice; 2024-12-30 22:27 UT
    // new moon, 23:27 in Paris.
    struct Case {
        CalendarDate day;
        std::vector<std::string> keys;
    } cases[] = {{{2024, 12, 15}, {"2024-12-15 lune"}},
                 {{2024, 12, 21}, {"2024-12-21 saison"}},
                 {{2024, 12, 30}, {"2024-12-30 lune"}},
                 {{2024, 12, 22}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.empty() ? "none" : c.keys[0]);
        const auto reminders = DayReminders(c.day, kParis, kParisClock, Region::Metropole, options);
        EXPECT_EQ(Keys(reminders), c.keys);
        for (const Reminder& reminder : reminders)
            EXPECT_EQ(ToLocal(reminder.event, kParisClock).Date(), c.day);
    }
    const auto solstice =
        DayReminders({2024, 12, 21}, kParis, kParisClock, Region::Metropole, options);
    ASSERT_EQ(solstice.size(), 1u);
    EXPECT_EQ(solstice[0].season, SeasonStart::DecemberSolstice);
    EXPECT_EQ(solstice[0].hemisphere, Hemisphere::Northern);
    EXPECT_NEAR(
        static_cast<double>(solstice[0].event.Milliseconds() -
                            UtInstant::FromCalendar({2024, 12, 21}, {9, 21}).Milliseconds()),
        0.0, 60'000.0);
}

} // namespace
} // namespace almanix
