// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/yearchart.h"

#include "almanac/daychart.h"
#include "almanac/daysky.h"
#include "astro/seasons.h"
#include "astro/twilight.h"

namespace almanix {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsToNoon = 12 * 60 * kSecondsPerMinute;

std::optional<Extended> LocalMinute(const SkyEvent& e, WallTime midnight, const TimeZone& zone) {
    if (!e.occurs())
        return std::nullopt;
    return MinuteOfDay(UtInstant::FromTDateTime(e.ut), midnight, zone);
}

int DayOfYear(TDateTime ut, WallTime firstDay, const TimeZone& zone) {
    return static_cast<int>(ToLocal(ut, zone).DayNumber() - firstDay.DayNumber());
}

} // namespace

std::optional<YearChart> ComputeYearChart(int year, const Place& place, const TimeZone& zone) {
    if (year < FirstGregorianYear || year > LastSupportedYear || !place.onEarth())
        return std::nullopt;
    YearChart chart;
    chart.year = year;
    const WallTime first = WallTime::FromCalendar({static_cast<std::uint16_t>(year), 1, 1});
    SkyCarry carry; // the sun and the twilights, day after day
    for (WallTime midnight = first; midnight.Date().year == year; midnight = midnight.AddDays(1)) {
        const SunOfDay sun = CarriedSunOfDay(carry, midnight.Date(), place, zone);
        YearChartDay d;
        d.date = midnight.Date();
        const UtInstant noon = ToUt(midnight.AddSeconds(kSecondsToNoon), zone);
        d.utOffsetMinutes = zone.OffsetAtUt(noon) / kSecondsPerMinute;
        d.polar = sun.polar;
        const DaySunLight sky = ComputeDaySunLight(noon, place, zone, carry);
        for (const TwilightKind kind :
             {TwilightKind::Astronomical, TwilightKind::Nautical, TwilightKind::Civil}) {
            const TwilightEvents& t = sky.twilights[IndexOf(kind)];
            SunAbove& above = d.above[2 - IndexOf(kind)];
            above.rises = LocalMinute(t.dawn, midnight, zone);
            above.sets = LocalMinute(t.dusk, midnight, zone);
            above.allDay = !above.rises && !above.sets &&
                           (t.dawn.status == EventStatus::AlwaysAbove ||
                            t.dusk.status == EventStatus::AlwaysAbove);
        }
        SunAbove& day = d.above[3];
        day.rises = SunMarkMinute(SunMark::Sunrise, sun, midnight, zone);
        day.sets = SunMarkMinute(SunMark::Sunset, sun, midnight, zone);
        day.allDay = !day.rises && !day.sets && d.polar == PolarDay::Day;
        chart.days.push_back(d);
    }
    const Seasons seasons = SeasonsOfYear(year);
    chart.juneSolstice = DayOfYear(seasons.juneSolstice, first, zone);
    chart.decemberSolstice = DayOfYear(seasons.decemberSolstice, first, zone);
    return chart;
}

} // namespace almanix
