// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/daychart.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>

#include "astro/riseset.h"
#include "astro/sunday.h"
#include "astro/sunsamples.h"
#include "astro/twilight.h"
#include "lunar/eclipses.h"

namespace almanix {
namespace {

constexpr Extended kMillisecondsPerMinute = 60'000;

// The sun over the UT days a local day crosses, each sampled once on both time scales, the
// samples of one day taken on to the next: its altitude (as the twilights take it, on the
// dynamical samples), the crossings that bound the light of the sky and the sheet's sun.
class SunOverDays {
public:
    SunOverDays(const CalendarDate& date, UtInstant start, UtInstant end, const Place& place,
                const TimeZone& zone)
        : m_first(start.DayNumber()) {
        const std::int64_t last = end.AddMilliseconds(-1).DayNumber();
        for (std::int64_t day = m_first; day <= last; ++day) {
            const auto d = static_cast<TDateTime>(day);
            const bool first = m_days.empty();
            UtDay u{SunDay(first ? SunSamplesOfDay(d, SampleTime::Dynamical)
                                 : SunSamplesOfDay(d, SampleTime::Dynamical,
                                                   m_days.back().sun.samples()),
                           place),
                    first ? SunSamplesOfDay(d, SampleTime::Universal)
                          : SunSamplesOfDay(d, SampleTime::Universal, m_days.back().universal)};
            u.sky = SunSkyOfDay(u.sun.samples(), place);
            m_days.push_back(std::move(u));
        }
        m_sheet = ComputeSunOfDay(date, place, zone, [this](TDateTime day) {
            return m_days[static_cast<std::size_t>(static_cast<std::int64_t>(day) - m_first)]
                .universal;
        });
    }

    // At a UT instant of those days.
    Extended altitudeAt(UtInstant ut) const {
        const auto index = static_cast<std::size_t>(std::clamp<std::int64_t>(
            ut.DayNumber() - m_first, 0, static_cast<std::int64_t>(m_days.size()) - 1));
        const UtDay& u = m_days[index];
        return SunAltitudeSeen(u.sun, (ut.ToTDateTime() - u.sun.day()));
    }

    // Every crossing of an altitude that bounds a light, in these UT days.
    std::vector<TDateTime> lightEdges() const {
        std::vector<TDateTime> edges;
        const auto add = [&edges](const SkyEvent& e) {
            if (e.occurs())
                edges.push_back(e.ut);
        };
        for (const UtDay& u : m_days) {
            for (const DawnAndDusk* crossings :
                 {&u.sky.twilights[0], &u.sky.twilights[1], &u.sky.twilights[2], &u.sky.goldenLow,
                  &u.sky.goldenHigh}) {
                add(crossings->dawn);
                add(crossings->dusk);
            }
        }
        for (const AltitudeCrossing& c : m_sheet.crossings)
            edges.push_back(c.ut);
        return edges;
    }

    // The sheet's sun of the local day.
    const SunOfDay& sheet() const { return m_sheet; }

private:
    struct UtDay {
        SunDay sun;
        SunSamples universal;
        SunSky sky{};
    };

    std::int64_t m_first;
    std::vector<UtDay> m_days;
    SunOfDay m_sheet;
};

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
    const SunDay sun(SunSamplesOfDay(static_cast<TDateTime>(ut.DayNumber()), SampleTime::Dynamical),
                     place);
    return {SunAltitudeSeen(sun, ut.ToTDateTime() - sun.day()), MoonTopocentricAltitude(ut, place)};
}

Extended MinuteOfDay(UtInstant ut, WallTime midnight, const TimeZone& zone) {
    return static_cast<Extended>(ToLocal(ut, zone).Milliseconds() - midnight.Milliseconds()) /
           kMillisecondsPerMinute;
}

std::optional<Extended> SunMarkMinute(SunMark kind, const SunOfDay& sun, WallTime midnight,
                                      const TimeZone& zone) {
    const SkyEvent& e = sun.events[static_cast<std::size_t>(kind)];
    if (e.status != EventStatus::Occurs)
        return std::nullopt;
    return MinuteOfDay(UtInstant::FromTDateTime(e.ut), midnight, zone);
}

std::optional<DayChart> ComputeDayChart(const CalendarDate& date, const Place& place,
                                        const TimeZone& zone) {
    const auto key = [](const CalendarDate& d) { return std::tuple(d.year, d.month, d.day); };
    if (key(date) < key(FirstGregorianDay) || key(date) > key(LastSupportedDay) || date.month < 1 ||
        date.month > 12 || date.day < 1 || date.day > GregorianMonthLength(date.year, date.month) ||
        !place.onEarth())
        return std::nullopt;
    const WallTime midnight = WallTime::FromCalendar(date);
    DayChart chart;
    chart.date = date;

    const UtInstant start = ToUt(midnight, zone);
    const UtInstant end = ToUt(midnight.AddDays(1), zone);
    const SunOverDays sun(date, start, end, place, zone);
    std::array<UtInstant, kDayChartSamples> instants{};
    for (std::size_t i = 0; i < chart.samples.size(); ++i) {
        DayChartSample& s = chart.samples[i];
        const WallTime wall =
            midnight.AddSeconds(static_cast<std::int64_t>(i) * kDayChartStepMinutes * 60);
        s.ut = ToUt(wall, zone);
        s.shown = ToLocal(s.ut, zone) == wall;
        s.altitudes.sun = sun.altitudeAt(s.ut);
        instants[i] = s.ut;
    }
    const std::vector<Extended> moon = MoonTopocentricAltitudes(
        start.AddMilliseconds((end.Milliseconds() - start.Milliseconds()) / 2), instants, place);
    for (std::size_t i = 0; i < chart.samples.size(); ++i)
        chart.samples[i].altitudes.moon = moon[i];

    // The edges of the stretches in minutes of the day, each stretch's light that of its middle.
    std::vector<Extended> edges{0, MinuteOfDay(end, midnight, zone)};
    for (const TDateTime edge : sun.lightEdges()) {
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

    chart.polar = sun.sheet().polar;
    for (const SunMark kind : {SunMark::Sunrise, SunMark::SolarNoon, SunMark::Sunset})
        if (const auto minute = SunMarkMinute(kind, sun.sheet(), midnight, zone))
            chart.marks.push_back({kind, *minute});
    return chart;
}

} // namespace almanix
