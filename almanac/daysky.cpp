// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/daysky.h"

#include <cmath>

#include "almanac/phasenames.h"

namespace almanix {
namespace {

// The UT days a carry keeps the sky of: enough for a local day and the next.
constexpr std::size_t kKeptUtDays = 3;

DateTime LocalOf(TDateTime ut, const TimeZone& zone) {
    return ToLocal(DateTime::FromTDateTime(ut), zone);
}

const SkyCarry::UtDay& CarriedUtDay(SkyCarry& carry, TDateTime day, const Place& place) {
    for (const SkyCarry::UtDay& kept : carry.utDays)
        if (kept.day == day && kept.place == place)
            return kept;
    if (carry.utDays.size() == kKeptUtDays)
        carry.utDays.erase(carry.utDays.begin());
    const TSunSamples& samples = CarriedSunSamples(carry, day, stDynamical);
    carry.utDays.push_back(
        {day, place, SunSkyOfDay(samples, place), MoonRiseTransitSet(day, place)});
    return carry.utDays.back();
}

// The UT instants from the local day's 00:00 to the next day's, and the sky of the UT days
// they cross, in order.
struct LocalDay {
    TDateTime start;
    TDateTime end;
    TDateTime noonDay; // the UT day holding the middle of the local day
    std::vector<SkyCarry::UtDay> utDays;
};

LocalDay LocalDayOf(DateTime ut, const Place& place, const TimeZone& zone, SkyCarry& carry) {
    const DateTime midnight = ToLocal(ut, zone).Midnight();
    LocalDay d;
    d.start = ToUt(midnight, zone).ToTDateTime();
    d.end = ToUt(midnight.AddDays(1), zone).ToTDateTime();
    d.noonDay = std::floor((d.start + d.end) / 2);
    for (TDateTime day = std::floor(d.start); day < d.end; day += 1)
        d.utDays.push_back(CarriedUtDay(carry, day, place));
    return d;
}

DayEvent EventOf(const TSkyEvent& e, const TimeZone& zone) {
    DayEvent event;
    event.status = e.Status;
    if (e.Occurs()) {
        event.ut = e.Instant;
        event.local = LocalOf(e.Instant, zone);
    }
    return event;
}

// The first event of the UT days that falls in the local day; or, without one, the reason the
// UT day of its noon gives.
template <class Pick> DayEvent LocalEvent(const LocalDay& d, const TimeZone& zone, Pick pick) {
    TSkyEvent none{evNotThisDay, 0};
    for (const SkyCarry::UtDay& utDay : d.utDays) {
        const TSkyEvent& e = pick(utDay);
        if (e.Occurs() && e.Instant >= d.start && e.Instant < d.end)
            return EventOf(e, zone);
        if (utDay.day == d.noonDay && !e.Occurs())
            none = e;
    }
    return EventOf(none, zone);
}

// The local day's crossing of one altitude by the sun, rising or setting.
DayEvent SunCrossing(const LocalDay& d, const TimeZone& zone, TTwilightTimes TSunSky::*altitude,
                     TSkyEvent TTwilightTimes::*edge) {
    return LocalEvent(d, zone, [altitude, edge](const SkyCarry::UtDay& u) -> const TSkyEvent& {
        return u.sun.*altitude.*edge;
    });
}

const TPhaseSequence& CarriedPhases(SkyCarry& carry, TDateTime after) {
    // Found for an earlier instant, they are moved on; for a later one, a phase between the two
    // instants could be missing.
    if (carry.phases && !(after < carry.phasesAfter))
        AdvancePrincipalPhases(*carry.phases, after);
    else
        carry.phases = NextPrincipalPhases(after);
    carry.phasesAfter = after;
    return *carry.phases;
}

const TSeasons& CarriedSeasons(SkyCarry& carry, int year) {
    if (!carry.seasons || carry.seasonsYear != year) {
        carry.seasons = SeasonsOfYear(year);
        carry.seasonsYear = year;
    }
    return *carry.seasons;
}

} // namespace

std::string_view SeasonNameAt(const SeasonTime& season, const Place& place) {
    return place.hemisphere() == Hemisphere::Southern ? season.southernName : season.name;
}

const TSunSamples& CarriedSunSamples(SkyCarry& carry, TDateTime day, TSampleTime time) {
    std::optional<TSunSamples>& kept =
        time == stDynamical ? carry.sunDynamical : carry.sunUniversal;
    if (!kept)
        kept = SunSamplesOfDay(day, time);
    else if (kept->D0 != day)
        kept = SunSamplesOfDay(day, time, *kept);
    return *kept;
}

SunOfDay CarriedSunOfDay(SkyCarry& carry, const CalendarDate& date, const Place& place,
                         const TimeZone& zone) {
    const std::int64_t day = DateTime::FromCalendar(date).DayNumber();
    for (const SkyCarry::LocalDay& kept : carry.localDays)
        if (kept.day == day && kept.place == place && kept.zone == &zone)
            return kept.sun;
    if (carry.localDays.size() == 2)
        carry.localDays.erase(carry.localDays.begin());
    const TSunSamples& samples = CarriedSunSamples(carry, static_cast<TDateTime>(day), stUniversal);
    carry.localDays.push_back({day, place, &zone, ComputeSunOfDay(date, samples, place, zone)});
    return carry.localDays.back().sun;
}

DaySky ComputeDaySky(DateTime ut, const Place& place, const TimeZone& zone, SkyCarry& carry) {
    DaySky sky;
    const LocalDay d = LocalDayOf(ut, place, zone, carry);
    for (TTwilight kind : {twCivil, twNautical, twAstronomical}) {
        sky.twilights[kind].dawn =
            LocalEvent(d, zone, [kind](const SkyCarry::UtDay& u) -> const TSkyEvent& {
                return u.sun.Twilight[kind].Dawn;
            });
        sky.twilights[kind].dusk =
            LocalEvent(d, zone, [kind](const SkyCarry::UtDay& u) -> const TSkyEvent& {
                return u.sun.Twilight[kind].Dusk;
            });
    }
    const DayEvent goldenLowDawn = SunCrossing(d, zone, &TSunSky::GoldenLow, &TTwilightTimes::Dawn);
    const DayEvent goldenLowDusk = SunCrossing(d, zone, &TSunSky::GoldenLow, &TTwilightTimes::Dusk);
    sky.goldenHour.morning = {goldenLowDawn,
                              SunCrossing(d, zone, &TSunSky::GoldenHigh, &TTwilightTimes::Dawn)};
    sky.goldenHour.evening = {SunCrossing(d, zone, &TSunSky::GoldenHigh, &TTwilightTimes::Dusk),
                              goldenLowDusk};
    sky.blueHour.morning = {sky.twilights[twCivil].dawn, goldenLowDawn};
    sky.blueHour.evening = {goldenLowDusk, sky.twilights[twCivil].dusk};

    sky.moonrise = LocalEvent(
        d, zone, [](const SkyCarry::UtDay& u) -> const TSkyEvent& { return u.moon.Rise; });
    sky.moonTransit = LocalEvent(
        d, zone, [](const SkyCarry::UtDay& u) -> const TSkyEvent& { return u.moon.Transit; });
    sky.moonset = LocalEvent(
        d, zone, [](const SkyCarry::UtDay& u) -> const TSkyEvent& { return u.moon.Set; });

    const DateTime local = ToLocal(ut, zone);
    const TPhaseSequence& phases = CarriedPhases(carry, ut.ToTDateTime());
    for (std::size_t i = 0; i < phases.size(); ++i) {
        PhaseTime& p = sky.nextPhases[i];
        p.phase = phases[i].Phase;
        p.name = PrincipalPhaseName(p.phase);
        p.ut = phases[i].Instant;
        p.local = LocalOf(p.ut, zone);
    }

    const int year = local.Date().year;
    const TSeasons& seasons = CarriedSeasons(carry, year);
    const std::array<TDateTime, 4> instants = seasons.InOrder();
    sky.seasonsYear = year;
    for (std::size_t i = 0; i < sky.seasons.size(); ++i) {
        SeasonTime& s = sky.seasons[i];
        s.start = static_cast<SeasonStart>(i);
        s.name = SeasonName(s.start, Hemisphere::Northern);
        s.southernName = SeasonName(s.start, Hemisphere::Southern);
        s.ut = instants[i];
        s.local = LocalOf(s.ut, zone);
    }
    return sky;
}

} // namespace almanix
