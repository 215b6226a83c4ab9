// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/reminders.h"

#include <algorithm>
#include <array>

#include "almanac/daysky.h"
#include "almanac/holidayhistory.h"
#include "almanac/namedays.h"
#include "almanac/namedaysearch.h"
#include "almanac/sunofday.h"
#include "almanac/textfold.h"

namespace almanix {
namespace {

constexpr int kFirstYear = 1583;

// "2026-12-13 fete": the day and what is told.
std::string Key(const CalendarDate& day, std::string_view what) {
    std::array<char, 11> text{};
    const auto put = [&](std::size_t at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    put(0, day.year, 4);
    text[4] = '-';
    put(5, day.month, 2);
    text[7] = '-';
    put(8, day.day, 2);
    std::string key(text.data(), 10);
    key += ' ';
    key += what;
    return key;
}

UtInstant LocalMidnight(const CalendarDate& day, const TimeZone& zone) {
    return ToUt(WallTime::FromCalendar(day), zone);
}

bool OnDay(TDateTime ut, const CalendarDate& day, const TimeZone& zone) {
    return ToLocal(ut, zone).Date() == day;
}

UtInstant Instant(TDateTime ut) {
    return UtInstant::FromTDateTime(ut);
}

} // namespace

std::vector<std::string> UnknownNames(const ReminderOptions& options) {
    std::vector<std::string> unknown;
    for (const std::string& name : options.names)
        if (!IsKnownFirstName(name))
            unknown.push_back(name);
    return unknown;
}

std::vector<Reminder> DayReminders(const CalendarDate& day, const Place& place,
                                   const TimeZone& zone, Region region,
                                   const ReminderOptions& options) {
    std::vector<Reminder> reminders;
    if (day.year < kFirstYear || day.year >= LastSupportedYear)
        return reminders;
    const UtInstant start = LocalMidnight(day, zone);
    const WallTime tomorrowWall = WallTime::FromCalendar(day).AddDays(1);
    const CalendarDate tomorrow = tomorrowWall.Date();
    const UtInstant end = ToUt(tomorrowWall, zone);
    const UtInstant morning = ToUt(WallTime::FromCalendar(day, options.time), zone);
    const auto dayReminder = [&](ReminderKind kind, std::string_view what) {
        Reminder reminder;
        reminder.kind = kind;
        reminder.key = Key(day, what);
        reminder.due = morning;
        reminder.expires = end;
        reminder.day = day;
        return reminder;
    };

    std::vector<std::string> wished;
    for (std::string& name : FirstNamesOfValue(NameDays(day.day, day.month))) {
        const std::string folded = FoldForSearch(name);
        const bool asked = std::any_of(options.names.begin(), options.names.end(),
                                       [&](const auto& n) { return FoldForSearch(n) == folded; });
        if (asked)
            wished.push_back(std::move(name));
    }
    if (!wished.empty()) {
        Reminder reminder = dayReminder(ReminderKind::NameDay, "fete");
        reminder.names = std::move(wished);
        reminders.push_back(std::move(reminder));
    }

    if (options.holidayEve) {
        const TDateTime tomorrowDay = WallTime::FromCalendar(tomorrow).ToTDateTime();
        for (const DatedHoliday& holiday : HolidaysOfYear(tomorrow.year, region)) {
            if (holiday.date != tomorrowDay)
                continue;
            Reminder reminder = dayReminder(ReminderKind::HolidayEve, "ferie");
            reminder.holiday = holiday.name;
            reminder.holidayDate = tomorrow;
            reminders.push_back(std::move(reminder));
            break;
        }
    }

    const bool evening = options.minutesBeforeSunset > 0 || options.minutesBeforeGoldenHour > 0;
    if ((evening || options.skyEvents) && place.onEarth()) {
        SkyCarry carry;
        const SunOfDay sun = CarriedSunOfDay(carry, day, place, zone);
        const DaySky sky = ComputeDaySky(start, place, zone, carry);
        const auto before = [&](ReminderKind kind, std::string_view what, TDateTime event,
                                int minutes) {
            Reminder reminder;
            reminder.kind = kind;
            reminder.key = Key(day, what);
            reminder.event = Instant(event);
            reminder.expires = reminder.event;
            reminder.due = std::max(start, reminder.event.AddSeconds(-60LL * minutes));
            reminder.day = day;
            reminder.minutesBefore = minutes;
            reminders.push_back(std::move(reminder));
        };
        const SkyEvent& sunset = sun.set();
        if (options.minutesBeforeSunset > 0 && sunset.status == EventStatus::Occurs &&
            OnDay(sunset.ut, day, zone))
            before(ReminderKind::Sunset, "coucher", sunset.ut, options.minutesBeforeSunset);
        const SkyEvent& golden = sky.goldenHour.evening.start;
        if (options.minutesBeforeGoldenHour > 0 && golden.occurs() && OnDay(golden.ut, day, zone))
            before(ReminderKind::GoldenHour, "heure_doree", golden.ut,
                   options.minutesBeforeGoldenHour);
        if (options.skyEvents) {
            for (const PhaseTime& phase : sky.nextPhases) {
                if ((phase.phase != PrincipalPhase::FullMoon &&
                     phase.phase != PrincipalPhase::NewMoon) ||
                    !OnDay(phase.ut, day, zone))
                    continue;
                Reminder reminder = dayReminder(ReminderKind::MoonPhase, "lune");
                reminder.phase = phase.phase;
                reminder.event = Instant(phase.ut);
                reminders.push_back(std::move(reminder));
            }
            for (const SeasonTime& season : sky.seasons) {
                if (!OnDay(season.ut, day, zone))
                    continue;
                Reminder reminder = dayReminder(ReminderKind::Season, "saison");
                reminder.season = season.start;
                reminder.hemisphere = place.hemisphere();
                reminder.event = Instant(season.ut);
                reminders.push_back(std::move(reminder));
            }
        }
    }
    std::stable_sort(reminders.begin(), reminders.end(),
                     [](const Reminder& a, const Reminder& b) { return a.due < b.due; });
    return reminders;
}

ReminderPlan PlanReminders(UtInstant now, const Place& place, const TimeZone& zone, Region region,
                           const ReminderOptions& options, const std::set<std::string>& given) {
    ReminderPlan plan;
    const WallTime wall = ToLocal(now, zone);
    const CalendarDate today = wall.Date();
    plan.next = ToUt(wall.Midnight().AddDays(1), zone);
    if (plan.next <= now) // a wall clock that repeats midnight: look again a little later
        plan.next = now.AddSeconds(60);
    for (Reminder& reminder : DayReminders(today, place, zone, region, options)) {
        if (given.contains(reminder.key) || reminder.expires <= now)
            continue;
        if (reminder.due <= now)
            plan.dueNow.push_back(std::move(reminder));
        else
            plan.next = std::min(plan.next, reminder.due);
    }
    return plan;
}

} // namespace almanix
