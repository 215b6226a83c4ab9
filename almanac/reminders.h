// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The reminders the program gives without being asked: the name days of the people the user
// knows, tomorrow's public holiday, the evening's sunset and golden hour, the full and new moons
// and the equinoxes and solstices. Plain values; the words are the interface's.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/regions.h"
#include "almanac/seasonnames.h"
#include "astro/calendar.h"
#include "astro/datetime.h"
#include "astro/place.h"
#include "astro/timezone.h"
#include "lunar/moonphases.h"

namespace almanix {

// What the user asked to be reminded of.
struct ReminderOptions {
    ClockTime time{8, 0};            // when the day's reminders are given, on the wall clock
    std::vector<std::string> names;  // the first names to wish, as the user wrote them
    bool holidayEve = true;          // the day before a public holiday of the region
    int minutesBeforeSunset = 0;     // 0: none
    int minutesBeforeGoldenHour = 0; // before the evening golden hour begins; 0: none
    bool skyEvents = false;          // full and new moons, equinoxes and solstices, on their day
    bool operator==(const ReminderOptions&) const = default;
};

enum class ReminderKind : std::uint8_t {
    NameDay,    // names: those wished today
    HolidayEve, // holiday, holidayDate: tomorrow's
    Sunset,     // event: the sunset; minutesBefore
    GoldenHour, // event: the evening golden hour's start; minutesBefore
    MoonPhase,  // phase, event: a full or new moon today
    Season,     // season, hemisphere (the place's), event: an equinox or solstice today
};

struct Reminder {
    ReminderKind kind = ReminderKind::NameDay;
    // What is kept once it is given: the local day and the kind, "2026-12-13 fete".
    std::string key;
    UtInstant due;      // from when it is given
    UtInstant expires;  // after when it is no longer worth giving (the event, the day's end)
    CalendarDate day{}; // the local day it belongs to

    std::vector<std::string> names; // as the name-day table writes them
    std::string holiday;            // "Ascension"
    CalendarDate holidayDate{};
    UtInstant event;
    int minutesBefore = 0;
    PrincipalPhase phase = PrincipalPhase::NewMoon;
    SeasonStart season = SeasonStart::MarchEquinox;
    Hemisphere hemisphere = Hemisphere::Northern;
};

// The reminders of the local day `day` at place, on the wall clock of zone, with the public
// holidays of region; in the order they are due. The day's own reminders (name days, the holiday
// eve, the moon and the seasons) are due at options.time and expire at the day's end; the sunset
// and golden hour ones are due minutesBefore their event (not before the day's start) and expire
// at it. None for a day outside the calendar's range, nor for an event the day does not have (a
// sunset on a polar night), nor those of the sky for a place not on the Earth (Place::onEarth).
std::vector<Reminder> DayReminders(const CalendarDate& day, const Place& place,
                                   const TimeZone& zone, Region region,
                                   const ReminderOptions& options);

// The names of options.names that no day of the name-day table holds, as written.
std::vector<std::string> UnknownNames(const ReminderOptions& options);

struct ReminderPlan {
    std::vector<Reminder> dueNow; // to give now, in the order they are due
    // When to look again: the next reminder's due time, or the next local midnight; after now.
    UtInstant next;
};

// What to give at the UT instant now: the reminders of now's local day that are due and not
// expired, and whose key is not in given; never those of a past day.
ReminderPlan PlanReminders(UtInstant now, const Place& place, const TimeZone& zone, Region region,
                           const ReminderOptions& options, const std::set<std::string>& given);

} // namespace almanix
