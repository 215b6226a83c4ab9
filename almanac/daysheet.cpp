// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/daysheet.h"

#include "almanac/holidayhistory.h"
#include "almanac/holidays.h"
#include "almanac/namedays.h"
#include "almanac/phasenames.h"
#include "lunar/lunarposition.h"

namespace almanix {
namespace {

// The days the sheet covers, the calendar and the holidays being defined on all of them.
const std::int64_t kFirstDay = WallTime::FromCalendar(FirstGregorianDay).DayNumber();
const std::int64_t kLastDay = WallTime::FromCalendar(LastSupportedDay).DayNumber();

CalendarDate DateOf(TDateTime midnight) {
    return WallTime::FromTDateTime(midnight).Date();
}

} // namespace

std::optional<DaySheet> ComputeDaySheet(UtInstant ut, const Place& place, const TimeZone& zone,
                                        Region region, SkyCarry* carry) {
    DaySheet s;
    s.zone = &zone;
    s.utOffsetSeconds = zone.OffsetAtUt(ut);
    s.instant = ToLocal(ut, zone);
    if (s.instant.DayNumber() < kFirstDay || s.instant.DayNumber() > kLastDay || !place.onEarth())
        return std::nullopt;
    s.date = s.instant.Date();
    s.place = place;
    const TDateTime moment = s.instant.ToTDateTime();
    const auto day = static_cast<TDateTime>(s.instant.DayNumber());

    SkyCarry alone;
    SkyCarry& kept = carry ? *carry : alone;
    const Extended lengthBefore = CarriedSunOfDay(kept, DateOf(day - 1), place, zone).lengthSeconds;
    s.daylight = CarriedSunOfDay(kept, s.date, place, zone);
    s.dayLengthChangeSeconds = s.daylight.lengthSeconds - lengthBefore;
    s.week = WeekOfYear(day);
    s.daysElapsed = DaysElapsed(day);
    s.daysRemaining = DaysRemaining(day);

    SolarPosition(s.sun, moment);
    LunarPosition(s.moon, moment);
    s.phaseAngle = MoonPhaseAngleOf(s.sun, s.moon);
    s.moonAge = MoonAgeOfElongation(MoonElongation(s.sun, s.moon));
    s.illuminatedFraction = IlluminatedFraction(s.phaseAngle);
    s.phaseOctant = PhaseOctant(day);
    s.phaseName = MoonPhaseName(s.phaseOctant);

    const TDateTime easter = EasterSunday(s.date.year);
    s.easter = DateOf(easter);
    s.region = region;
    if (s.date.year >= FirstGregorianYear) // the dated table starts later still (1802)
        for (const DatedHoliday& h : HolidaysOfYear(s.date.year, region))
            s.holidays.push_back(
                {std::string(h.label), DateOf(h.date), h.movable, !h.region.empty()});
    s.nameDays = NameDays(s.date.day, s.date.month);

    s.sky = ComputeDaySky(ut, place, zone, kept);
    s.eclipses = CarriedEclipses(kept.eclipses, ut, place);
    return s;
}

} // namespace almanix
