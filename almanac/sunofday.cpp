// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/sunofday.h"

#include <cmath>
#include <optional>

namespace almanix {
namespace {

// The second on which an instant is shown (its time truncated), counted from TDateTime zero.
std::int64_t ShownSecond(TDateTime ut) {
    const std::int64_t ms = UtInstant::FromTDateTime(ut).Milliseconds();
    return ms >= 0 ? ms / 1000 : -((-ms - 1) / 1000) - 1;
}

SkyEvent Found(TDateTime ut) {
    return {EventStatus::Occurs, ut};
}

struct Noon {
    TDateTime ut;
    Extended altitude;
};

// The upper transit within [start, end), or the one nearest the local day's middle, with the
// sun's altitude then.
Noon NoonOf(const std::vector<SunDay>& days, TDateTime start, TDateTime end) {
    const SunDay* nearest = nullptr;
    const TDateTime middle = (start + end) / 2;
    const auto at = [](const SunDay& sun) {
        return static_cast<TDateTime>(sun.day() + sun.transit());
    };
    for (const SunDay& sun : days) {
        const TDateTime transit = at(sun);
        if (transit >= start && transit < end) {
            nearest = &sun;
            break;
        }
        if (!nearest || std::fabs(transit - middle) < std::fabs(at(*nearest) - middle))
            nearest = &sun;
    }
    return {at(*nearest), nearest->altitudeAt(nearest->transit())};
}

} // namespace

std::string_view PolarDayName(PolarDay polar) {
    switch (polar) {
    case PolarDay::Day:
        return "Jour polaire";
    case PolarDay::Night:
        return "Nuit polaire";
    case PolarDay::None:
        break;
    }
    return {};
}

SunOfDay ComputeSunOfDay(const CalendarDate& date, const Place& place, const TimeZone& zone,
                         const SunSamplesOf& samplesOf) {
    const WallTime midnight = WallTime::FromCalendar(date);
    const TDateTime start = ToUt(midnight, zone).ToTDateTime();
    const TDateTime end = ToUt(midnight.AddDays(1), zone).ToTDateTime();
    std::vector<SunDay> days;
    for (TDateTime day = std::floor(start); day < end; day += 1)
        days.emplace_back(samplesOf(day), place);

    SunOfDay s;
    s.crossings = SunCrossings(days, SunriseAltitude, start, end);
    const Noon noon = NoonOf(days, start, end);
    s.events[1] = Found(noon.ut);
    s.noonAltitude = noon.altitude;

    const AltitudeCrossing* rise = nullptr;
    const AltitudeCrossing* set = nullptr;
    for (const AltitudeCrossing& c : s.crossings) {
        if (c.direction == CrossingDirection::Rising) {
            if (!rise)
                rise = &c;
        } else if (!set || (rise && set->ut < rise->ut && c.ut > rise->ut)) {
            set = &c;
        }
    }
    if (rise)
        s.events[0] = Found(rise->ut);
    if (set)
        s.events[2] = Found(set->ut);

    const bool upAtStart = SunAltitudeOver(days, start) > SunriseAltitude;
    if (s.crossings.empty()) {
        s.polar = upAtStart ? PolarDay::Day : PolarDay::Night;
        s.events[0].status = s.events[2].status =
            upAtStart ? EventStatus::AlwaysAbove : EventStatus::AlwaysBelow;
    }
    bool up = upAtStart;
    std::int64_t from = ShownSecond(start);
    std::int64_t seconds = 0;
    for (const AltitudeCrossing& c : s.crossings) {
        if (up)
            seconds += ShownSecond(c.ut) - from;
        up = c.direction == CrossingDirection::Rising;
        from = ShownSecond(c.ut);
    }
    if (up)
        seconds += ShownSecond(end) - from;
    s.lengthSeconds = static_cast<Extended>(seconds);
    return s;
}

SunOfDay ComputeSunOfDay(const CalendarDate& date, const Place& place, const TimeZone& zone) {
    std::optional<SunSamples> last;
    return ComputeSunOfDay(date, place, zone, [&last](TDateTime day) {
        last = last ? SunSamplesOfDay(day, SampleTime::Universal, *last)
                    : SunSamplesOfDay(day, SampleTime::Universal);
        return *last;
    });
}

} // namespace almanix
