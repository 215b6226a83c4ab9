// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/sunofday.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "astro/sunday.h"

namespace almanix {
namespace {

constexpr Extended kSecondsPerDay = 86400;

SunEvent EventOf(TSolarEvent kind, const SkyEvent& e) {
    SunEvent event;
    event.kind = kind;
    if (e.occurs()) {
        event.status = SunEventStatus::Found;
        event.ut = e.instant;
    }
    return event;
}

SkyEvent HorizonCrossing(const SunDay& sun, CrossingDirection direction) {
    return sun.crossing(SunriseAltitude, direction, CrossingRule::SingleCorrection);
}

// The second on which an event is shown (its time truncated), counted from TDateTime zero.
std::int64_t ShownSecond(const SunEvent& e) {
    const std::int64_t ms = UtInstant::FromTDateTime(e.ut).Milliseconds();
    return ms >= 0 ? ms / 1000 : -((-ms - 1) / 1000) - 1;
}

struct HorizonCrossingAt {
    TDateTime ut;
    bool rising;
};

// Days (UT) the sun's centre spends above the sunrise altitude between start and end (UT), from
// the sunrises and sunsets of the UT days in between; where it crossed none, whether it stayed
// above or below (at the ends, at its highest and at its lowest).
struct TimeAbove {
    Extended days = 0;
    bool alwaysAbove = false;
    bool alwaysBelow = false;
};

TimeAbove TimeAboveHorizon(TDateTime start, TDateTime end, TDateTime noon, const SunSamples& known,
                           const Place& place) {
    // Each day sampled once, from the day before where it is known (the same values).
    std::vector<SunSamples> sampled{known};
    auto samplesOf = [&](TDateTime day) -> SunSamples {
        for (const SunSamples& s : sampled)
            if (s.day == day)
                return s;
        for (const SunSamples& s : sampled)
            if (s.day == day - 1)
                return sampled.emplace_back(SunSamplesOfDay(day, SampleTime::Universal, s));
        return sampled.emplace_back(SunSamplesOfDay(day, SampleTime::Universal));
    };
    std::vector<HorizonCrossingAt> crossings;
    for (TDateTime day = std::floor(start); day < end; day += 1) {
        const SunDay sun(samplesOf(day), place);
        for (const CrossingDirection direction :
             {CrossingDirection::Rising, CrossingDirection::Setting}) {
            const SkyEvent e = HorizonCrossing(sun, direction);
            if (e.occurs() && e.instant >= start && e.instant < end)
                crossings.push_back({e.instant, direction == CrossingDirection::Rising});
        }
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const HorizonCrossingAt& a, const HorizonCrossingAt& b) { return a.ut < b.ut; });

    const auto isUp = [&](TDateTime t) {
        const TDateTime day = std::floor(t);
        return SunDay(samplesOf(day), place).altitudeAt(t - day) > SunriseAltitude;
    };
    TimeAbove above;
    above.alwaysAbove = above.alwaysBelow = crossings.empty();
    for (const TDateTime t : {start, end, noon, noon - 0.5, noon + 0.5}) {
        if (t < start || t > end)
            continue;
        const bool upThen = isUp(t);
        above.alwaysAbove = above.alwaysAbove && upThen;
        above.alwaysBelow = above.alwaysBelow && !upThen;
    }
    bool up = isUp(start);
    Extended from = start;
    for (const HorizonCrossingAt& c : crossings) {
        if (up)
            above.days += c.ut - from;
        up = c.rising;
        from = c.ut;
    }
    if (up)
        above.days += end - from;
    return above;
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

bool SunOfDay::missesAnEvent() const {
    return polar == PolarDay::None &&
           (rise().status != SunEventStatus::Found || set().status != SunEventStatus::Found);
}

SunOfDay ComputeSunOfDay(const CalendarDate& date, const SunSamples& samples, const Place& place,
                         const TimeZone& zone) {
    const SunDay sun(samples, place);
    SunOfDay s;
    const Extended transit = sun.transit();
    s.events = {
        EventOf(seRise, HorizonCrossing(sun, CrossingDirection::Rising)),
        EventOf(seTransit, {EventStatus::Occurs, static_cast<TDateTime>(samples.day + transit)}),
        EventOf(seSet, HorizonCrossing(sun, CrossingDirection::Setting))};
    s.noonAltitude = sun.altitudeAt(transit);

    const bool bothShown =
        s.rise().status == SunEventStatus::Found && s.set().status == SunEventStatus::Found;
    if (bothShown && s.set().ut > s.rise().ut) {
        s.lengthSeconds = static_cast<Extended>(ShownSecond(s.set()) - ShownSecond(s.rise()));
        return s;
    }
    const WallTime midnight = WallTime::FromCalendar(date);
    const TimeAbove above = TimeAboveHorizon(ToUt(midnight, zone).ToTDateTime(),
                                             ToUt(midnight.AddDays(1), zone).ToTDateTime(),
                                             s.noon().ut, samples, place);
    s.lengthSeconds = above.days * kSecondsPerDay;
    if (!bothShown && above.alwaysAbove) {
        s.polar = PolarDay::Day;
        s.lengthSeconds = kSecondsPerDay;
    } else if (!bothShown && above.alwaysBelow) {
        s.polar = PolarDay::Night;
        s.lengthSeconds = 0;
    }
    return s;
}

} // namespace almanix
