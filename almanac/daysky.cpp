// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/daysky.h"

#include <cmath>
#include <utility>

#include "almanac/phasenames.h"

namespace almanix {
namespace {

// The UT days a carry keeps the sky of: enough for a local day and the next.
constexpr std::size_t kKeptUtDays = 3;

// The sky of a UT day from carry, the moon's events computed when withMoon asks for them.
const SkyCarry::UtDay& CarriedUtDay(SkyCarry& carry, TDateTime day, const Place& place,
                                    bool withMoon) {
    for (SkyCarry::UtDay& kept : carry.utDays)
        if (kept.day == day && kept.place == place) {
            if (withMoon && !kept.moon)
                kept.moon = MoonRiseTransitSet(UtInstant::FromTDateTime(day), place);
            return kept;
        }
    if (carry.utDays.size() == kKeptUtDays)
        carry.utDays.erase(carry.utDays.begin());
    const SunSamples& samples = CarriedSunSamples(carry, day, SampleTime::Dynamical);
    carry.utDays.push_back(
        {day, place, SunSkyOfDay(samples, place),
         withMoon ? std::optional(MoonRiseTransitSet(UtInstant::FromTDateTime(day), place))
                  : std::nullopt});
    return carry.utDays.back();
}

// The UT instants from the local day's 00:00 to the next day's, and the sky of the UT days
// they cross, in order.
struct LocalDay {
    TDateTime start;
    TDateTime end;
    TDateTime noonDay; // the UT day holding the middle of the local day
    std::vector<SkyCarry::UtDay> utDays;
    // The sun's sky of the UT day before the first, where the carry still holds it.
    std::optional<SunSky> sunBefore;
};

LocalDay LocalDayOf(UtInstant ut, const Place& place, const TimeZone& zone, SkyCarry& carry,
                    bool withMoon) {
    const WallTime midnight = ToLocal(ut, zone).Midnight();
    LocalDay d;
    d.start = ToUt(midnight, zone).ToTDateTime();
    d.end = ToUt(midnight.AddDays(1), zone).ToTDateTime();
    d.noonDay = std::floor((d.start + d.end) / 2);
    for (const SkyCarry::UtDay& kept : carry.utDays)
        if (kept.day == std::floor(d.start) - 1 && kept.place == place)
            d.sunBefore = kept.sun;
    for (TDateTime day = std::floor(d.start); day < d.end; day += 1)
        d.utDays.push_back(CarriedUtDay(carry, day, place, withMoon));
    return d;
}

// The first event of the UT days that falls in the local day; or, without one, the reason the
// UT day of its noon gives.
template <class Pick> SkyEvent LocalEvent(const LocalDay& d, Pick pick) {
    SkyEvent none{EventStatus::NotThisDay, 0};
    for (const SkyCarry::UtDay& utDay : d.utDays) {
        const SkyEvent& e = pick(utDay);
        if (e.occurs() && e.ut >= d.start && e.ut < d.end)
            return e;
        if (utDay.day == d.noonDay && !e.occurs())
            none = e;
    }
    return none;
}

const PhaseSequence& CarriedPhases(SkyCarry& carry, UtInstant after) {
    // Found for an earlier instant, they are moved on; for a later one, a phase between the two
    // instants could be missing.
    if (carry.phases && !(after < carry.phasesAfter))
        AdvancePrincipalPhases(*carry.phases, after);
    else
        carry.phases = NextPrincipalPhases(after);
    carry.phasesAfter = after;
    return *carry.phases;
}

const Seasons& CarriedSeasons(SkyCarry& carry, int year) {
    if (!carry.seasons || carry.seasonsYear != year) {
        carry.seasons = SeasonsOfYear(year);
        carry.seasonsYear = year;
    }
    return *carry.seasons;
}

// A crossing of one altitude by the sun, rising or setting, in a UT day's SunSky.
using SunSkyPick = const SkyEvent& (*)(const SunSky&);

// The span from a crossing picked by start to one picked by end, as DaySpan says, with place's
// UT days before the local day where its start is sought there.
DaySpan SpanOf(const LocalDay& d, const Place& place, SunSkyPick start, SunSkyPick end) {
    const auto inDay = [&d](SunSkyPick pick) {
        return LocalEvent(
            d, [pick](const SkyCarry::UtDay& u) -> const SkyEvent& { return pick(u.sun); });
    };
    DaySpan span{inDay(start), inDay(end)};
    if (!span.end.occurs() || (span.start.occurs() && span.start.ut < span.end.ut))
        return span;
    // Needed far north in summer only: the UT day before is the carry's, or sampled anew.
    const TDateTime firstDay = std::floor(d.start);
    for (TDateTime day = firstDay; day >= firstDay - 1; day -= 1) {
        const SunSky sky = day == firstDay ? d.utDays.front().sun
                           : d.sunBefore   ? *d.sunBefore
                                           : SunSkyOfDay(UtInstant::FromTDateTime(day), place);
        const SkyEvent& e = start(sky);
        if (e.occurs() && e.ut < d.start) {
            span.start = e;
            span.startsDayBefore = true;
            break;
        }
    }
    return span;
}

const SkyEvent& CivilDawn(const SunSky& s) {
    return s.twilights[IndexOf(TwilightKind::Civil)].dawn;
}
const SkyEvent& CivilDusk(const SunSky& s) {
    return s.twilights[IndexOf(TwilightKind::Civil)].dusk;
}
const SkyEvent& GoldenLowDawn(const SunSky& s) {
    return s.goldenLow.dawn;
}
const SkyEvent& GoldenLowDusk(const SunSky& s) {
    return s.goldenLow.dusk;
}
const SkyEvent& GoldenHighDawn(const SunSky& s) {
    return s.goldenHigh.dawn;
}
const SkyEvent& GoldenHighDusk(const SunSky& s) {
    return s.goldenHigh.dusk;
}

DaySunLight SunLightOf(const LocalDay& d, const Place& place) {
    DaySunLight sky;
    for (TwilightKind kind :
         {TwilightKind::Civil, TwilightKind::Nautical, TwilightKind::Astronomical}) {
        sky.twilights[IndexOf(kind)].dawn =
            LocalEvent(d, [kind](const SkyCarry::UtDay& u) -> const SkyEvent& {
                return u.sun.twilights[IndexOf(kind)].dawn;
            });
        sky.twilights[IndexOf(kind)].dusk =
            LocalEvent(d, [kind](const SkyCarry::UtDay& u) -> const SkyEvent& {
                return u.sun.twilights[IndexOf(kind)].dusk;
            });
    }
    sky.goldenHour.morning = SpanOf(d, place, GoldenLowDawn, GoldenHighDawn);
    sky.goldenHour.evening = SpanOf(d, place, GoldenHighDusk, GoldenLowDusk);
    sky.blueHour.morning = SpanOf(d, place, CivilDawn, GoldenLowDawn);
    sky.blueHour.evening = SpanOf(d, place, GoldenLowDusk, CivilDusk);

    return sky;
}

} // namespace

std::string_view SeasonNameAt(const SeasonTime& season, const Place& place) {
    return place.hemisphere() == Hemisphere::Southern ? season.southernName : season.name;
}

const SunSamples& CarriedSunSamples(SkyCarry& carry, TDateTime day, SampleTime time) {
    const bool dynamical = time == SampleTime::Dynamical;
    std::optional<SunSamples>& kept = dynamical ? carry.sunDynamical : carry.sunUniversal;
    const std::optional<SunSamples>& other = dynamical ? carry.sunUniversal : carry.sunDynamical;
    if (!kept || kept->day != day)
        kept = SunSamplesOfDay(day, time, kept ? &*kept : nullptr, other ? &*other : nullptr);
    return *kept;
}

SunOfDay CarriedSunOfDay(SkyCarry& carry, const CalendarDate& date, const Place& place,
                         const TimeZone& zone) {
    const std::int64_t day = WallTime::FromCalendar(date).DayNumber();
    for (const SkyCarry::LocalDay& kept : carry.localDays)
        if (kept.day == day && kept.place == place && kept.zone == &zone)
            return kept.sun;
    if (carry.localDays.size() == 2)
        carry.localDays.erase(carry.localDays.begin());
    SunOfDay sun = ComputeSunOfDay(date, place, zone, [&carry](TDateTime utDay) {
        return CarriedSunSamples(carry, utDay, SampleTime::Universal);
    });
    carry.localDays.push_back({day, place, &zone, std::move(sun)});
    return carry.localDays.back().sun;
}

DaySunLight ComputeDaySunLight(UtInstant ut, const Place& place, const TimeZone& zone,
                               SkyCarry& carry) {
    return SunLightOf(LocalDayOf(ut, place, zone, carry, false), place);
}

DaySky ComputeDaySky(UtInstant ut, const Place& place, const TimeZone& zone, SkyCarry& carry) {
    DaySky sky;
    const LocalDay d = LocalDayOf(ut, place, zone, carry, true);
    const DaySunLight light = SunLightOf(d, place);
    sky.twilights = light.twilights;
    sky.goldenHour = light.goldenHour;
    sky.blueHour = light.blueHour;

    sky.moonrise =
        LocalEvent(d, [](const SkyCarry::UtDay& u) -> const SkyEvent& { return u.moon->rise; });
    sky.moonTransit =
        LocalEvent(d, [](const SkyCarry::UtDay& u) -> const SkyEvent& { return u.moon->transit; });
    sky.moonset =
        LocalEvent(d, [](const SkyCarry::UtDay& u) -> const SkyEvent& { return u.moon->set; });

    const WallTime local = ToLocal(ut, zone);
    const PhaseSequence& phases = CarriedPhases(carry, ut);
    for (std::size_t i = 0; i < phases.size(); ++i) {
        PhaseTime& p = sky.nextPhases[i];
        p.phase = phases[i].phase;
        p.name = PrincipalPhaseName(p.phase);
        p.ut = phases[i].instant;
    }

    const int year = local.Date().year;
    const Seasons& seasons = CarriedSeasons(carry, year);
    const std::array<TDateTime, 4> instants = seasons.inOrder();
    sky.seasonsYear = year;
    for (std::size_t i = 0; i < sky.seasons.size(); ++i) {
        SeasonTime& s = sky.seasons[i];
        s.start = static_cast<SeasonStart>(i);
        s.name = SeasonName(s.start, Hemisphere::Northern);
        s.southernName = SeasonName(s.start, Hemisphere::Southern);
        s.ut = instants[i];
    }
    return sky;
}

} // namespace almanix
