// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/daychart.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "astro/riseset.h"
#include "astro/sunday.h"
#include "astro/sunsamples.h"
#include "astro/twilight.h"
#include "lunar/eclipses.h"

namespace almanix {
namespace {

constexpr Extended kMillisecondsPerMinute = 60'000;

CalendarDate DateOfDay(std::int64_t day) {
    return WallTime::FromMilliseconds(day * WallTime::MillisecondsPerDay).Date();
}

bool InSheetDays(std::int64_t day) {
    return day >= WallTime::FromCalendar(FirstGregorianDay).DayNumber() &&
           day <= WallTime::FromCalendar(LastSupportedDay).DayNumber();
}

// The sun over the UT days a local day crosses, each sampled once (SampleTime::Dynamical, as
// the twilights are).
class SunOverDays {
public:
    explicit SunOverDays(const Place& place) : m_place(place) {}

    Extended altitudeAt(UtInstant ut) {
        const auto day = static_cast<TDateTime>(ut.DayNumber());
        const auto kept = std::find_if(m_days.begin(), m_days.end(),
                                       [day](const SunDay& sun) { return sun.day() == day; });
        const SunDay& sun =
            kept != m_days.end()
                ? *kept
                : m_days.emplace_back(SunSamplesOfDay(day, SampleTime::Dynamical), m_place);
        return SunAltitudeSeen(sun, static_cast<Extended>(ut.MillisecondOfDay()) /
                                        UtInstant::MillisecondsPerDay);
    }

private:
    Place m_place;
    std::vector<SunDay> m_days;
};

// The instants at which the sun crosses an altitude bounding the light of the sky, from the UT
// days [first, last].
std::vector<TDateTime> LightEdges(std::int64_t first, std::int64_t last, const Place& place,
                                  const TimeZone& zone) {
    std::vector<TDateTime> edges;
    const auto add = [&edges](const SkyEvent& e) {
        if (e.occurs())
            edges.push_back(e.instant);
    };
    for (std::int64_t day = first; day <= last; ++day) {
        const auto d = static_cast<TDateTime>(day);
        const SunSky sky = SunSkyOfDay(d, place);
        for (const DawnAndDusk& crossings : sky.twilights) {
            add(crossings.dawn);
            add(crossings.dusk);
        }
        for (const DawnAndDusk* crossings : {&sky.goldenLow, &sky.goldenHigh}) {
            add(crossings->dawn);
            add(crossings->dusk);
        }
        if (!InSheetDays(day))
            continue;
        const SunOfDay sun =
            ComputeSunOfDay(DateOfDay(day), SunSamplesOfDay(d, SampleTime::Universal), place, zone);
        for (const SunEvent& e : {sun.rise(), sun.set()})
            if (e.status == SunEventStatus::Found)
                edges.push_back(e.ut);
    }
    return edges;
}

// Consecutive stretches of the same kind made one; stretches without a kind dropped.
template <class Kind>
void AddStretch(std::vector<DayStretch<Kind>>& stretches, std::optional<Kind> kind, Extended from,
                Extended to) {
    if (!kind)
        return;
    if (!stretches.empty() && stretches.back().kind == *kind && stretches.back().to == from)
        stretches.back().to = to;
    else
        stretches.push_back({*kind, from, to});
}

} // namespace

SkyLight SkyLightAt(Extended altitude) {
    if (altitude >= SunriseAltitude)
        return SkyLight::Day;
    if (altitude >= TwilightAltitude(TwilightKind::Civil))
        return SkyLight::Civil;
    if (altitude >= TwilightAltitude(TwilightKind::Nautical))
        return SkyLight::Nautical;
    if (altitude >= TwilightAltitude(TwilightKind::Astronomical))
        return SkyLight::Astronomical;
    return SkyLight::Night;
}

std::optional<LightHour> LightHourAt(Extended altitude) {
    if (altitude >= TwilightAltitude(TwilightKind::Civil) && altitude < kGoldenHourLow)
        return LightHour::Blue;
    if (altitude >= kGoldenHourLow && altitude < kGoldenHourHigh)
        return LightHour::Golden;
    return std::nullopt;
}

SkyAltitudes AltitudesAt(UtInstant ut, const Place& place) {
    SunOverDays sun(place);
    return {sun.altitudeAt(ut), MoonTopocentricAltitude(ut.ToTDateTime(), place)};
}

Extended MinuteOfDay(UtInstant ut, WallTime midnight, const TimeZone& zone) {
    return static_cast<Extended>(ToLocal(ut, zone).Milliseconds() - midnight.Milliseconds()) /
           kMillisecondsPerMinute;
}

std::optional<Extended> SunMarkMinute(SunMark kind, const SunAround& around, WallTime midnight,
                                      const TimeZone& zone) {
    const UtInstant start = ToUt(midnight, zone);
    const UtInstant end = ToUt(midnight.AddDays(1), zone);
    const auto index = static_cast<std::size_t>(kind);
    for (const std::size_t day : {1, 0, 2}) {
        const SunEvent& e = around[day].events[index];
        if (e.status != SunEventStatus::Found)
            continue;
        const UtInstant ut = UtInstant::FromTDateTime(e.ut);
        if (ut >= start && ut < end)
            return MinuteOfDay(ut, midnight, zone);
    }
    return std::nullopt;
}

std::optional<DayChart> ComputeDayChart(const CalendarDate& date, const Place& place,
                                        const TimeZone& zone) {
    if (date.year < FirstGregorianDay.year || date.year > LastSupportedDay.year)
        return std::nullopt;
    const WallTime midnight = WallTime::FromCalendar(date);
    if (!InSheetDays(midnight.DayNumber()))
        return std::nullopt;
    DayChart chart;
    chart.date = date;

    SunOverDays sun(place);
    for (std::size_t i = 0; i < chart.samples.size(); ++i) {
        DayChartSample& s = chart.samples[i];
        const WallTime wall =
            midnight.AddSeconds(static_cast<std::int64_t>(i) * kDayChartStepMinutes * 60);
        s.ut = ToUt(wall, zone);
        s.shown = ToLocal(s.ut, zone) == wall;
        s.altitudes = {sun.altitudeAt(s.ut), MoonTopocentricAltitude(s.ut.ToTDateTime(), place)};
    }

    // The edges of the stretches in minutes of the day, each stretch's light that of its middle.
    const UtInstant start = ToUt(midnight, zone);
    const UtInstant end = ToUt(midnight.AddDays(1), zone);
    std::vector<Extended> edges{0, MinuteOfDay(end, midnight, zone)};
    for (const TDateTime edge :
         LightEdges(start.DayNumber() - 1, end.DayNumber() + 1, place, zone)) {
        const UtInstant ut = UtInstant::FromTDateTime(edge);
        if (ut > start && ut < end)
            edges.push_back(MinuteOfDay(ut, midnight, zone));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const Extended middle = (edges[i] + edges[i + 1]) / 2;
        const UtInstant at =
            ToUt(midnight.AddMilliseconds(std::llround(middle * kMillisecondsPerMinute)), zone);
        const Extended altitude = sun.altitudeAt(at);
        AddStretch(chart.light, std::optional(SkyLightAt(altitude)), edges[i], edges[i + 1]);
        AddStretch(chart.hours, LightHourAt(altitude), edges[i], edges[i + 1]);
    }

    SunAround around;
    for (std::size_t i = 0; i < around.size(); ++i) {
        const std::int64_t day = midnight.DayNumber() + static_cast<std::int64_t>(i) - 1;
        if (InSheetDays(day))
            around[i] = ComputeSunOfDay(
                DateOfDay(day), SunSamplesOfDay(static_cast<TDateTime>(day), SampleTime::Universal),
                place, zone);
    }
    chart.polar = around[1].polar;
    for (const SunMark kind : {SunMark::Sunrise, SunMark::SolarNoon, SunMark::Sunset})
        if (const auto minute = SunMarkMinute(kind, around, midnight, zone))
            chart.marks.push_back({kind, *minute});
    return chart;
}

} // namespace almanix
