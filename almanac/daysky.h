// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sky of the day beside the sheet's sun, as plain values: the twilights, the length of the
// day, the moon's rise, transit and set, the next principal phases and the year's equinoxes and
// solstices. The instants are those of the real sky (the core's, at TT = UT + delta T), in UT
// and on the local wall clock.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "almanac/dayeclipses.h"
#include "almanac/seasonnames.h"
#include "almanac/sunofday.h"
#include "astro/datetime.h"
#include "astro/place.h"
#include "astro/seasons.h"
#include "astro/skyevent.h"
#include "astro/sunsamples.h"
#include "astro/timezone.h"
#include "astro/twilight.h"
#include "lunar/moonphases.h"
#include "lunar/moonriseset.h"

namespace almanix {

struct TwilightEvents {
    SkyEvent dawn;
    SkyEvent dusk;
};

// A stretch of the day bounded by the sun's altitude: the sun enters it, then leaves it. Where
// the day's end comes before its start (or it has no start), the end is that of a stretch begun
// the day before: start is then that one's, the last before the local day's 00:00.
struct DaySpan {
    SkyEvent start;
    SkyEvent end;
    bool startsDayBefore = false;
};

// A light of the day, at dawn and at dusk.
struct LightHours {
    DaySpan morning;
    DaySpan evening;
};

// A principal phase of the moon.
struct PhaseTime {
    PrincipalPhase phase = PrincipalPhase::NewMoon;
    std::string_view name; // "Nouvelle lune", "Premier quartier", "Pleine lune", "Dernier quartier"
    TDateTime ut = 0;
};

// An equinox or solstice, with the season it begins in each hemisphere.
struct SeasonTime {
    SeasonStart start = SeasonStart::MarchEquinox;
    std::string_view name;         // northern hemisphere: "Printemps", "Été", "Automne", "Hiver"
    std::string_view southernName; // southern hemisphere: "Automne", "Hiver", "Printemps", "Été"
    TDateTime ut = 0;
};

// The sun's part of the sky of a local day: the twilights and the light hours, as in DaySky.
struct DaySunLight {
    std::array<TwilightEvents, 3> twilights; // by TwilightKind
    LightHours goldenHour;
    LightHours blueHour;
};

struct DaySky {
    // The twilights and the moon's events are those of the local day (from its 00:00 to the
    // next day's on the wall clock, the first where it holds two), each with its status: where
    // the day has none, that of the UT day holding its noon, or EventStatus::NotThisDay.
    std::array<TwilightEvents, 3> twilights; // by TwilightKind: civil, nautical, astronomical
    // The same for the golden hour (the sun's centre from kGoldenHourLow to kGoldenHourHigh) and
    // the blue hour (from civil twilight's altitude to kGoldenHourLow).
    LightHours goldenHour;
    LightHours blueHour;
    SkyEvent moonrise;
    SkyEvent moonTransit;
    SkyEvent moonset;
    // The next four principal phases strictly after the sheet's instant, in the order they come.
    std::array<PhaseTime, 4> nextPhases;
    // The equinoxes and solstices of the local date's year, in the order of the year.
    int seasonsYear = 0;
    std::array<SeasonTime, 4> seasons;
};

// The season's name in the place's hemisphere.
std::string_view SeasonNameAt(const SeasonTime& season, const Place& place);

// What the sky of one day hands to the next when a caller goes through consecutive days (an
// almanac): the sun's places around the day, the sheet's sun of the last local days, the
// twilights and the moon's events of the last UT days at the place, the next principal phases,
// the year's seasons, the next eclipses.
// Start with an empty one and pass the same one for every day; a day out of order or far from
// the last is computed afresh. Each value is that of the day computed alone, except the phases'
// instants: carried forward, they may differ from a fresh search by a fraction of a millisecond.
struct SkyCarry {
    // The sky of one UT day at one place.
    struct UtDay {
        TDateTime day;
        Place place;
        SunSky sun;
        std::optional<MoonEvents> moon; // once a caller asked for them
    };
    // The sheet's sun of one local day at one place on one wall clock.
    struct LocalDay {
        std::int64_t day;
        Place place;
        const TimeZone* zone;
        SunOfDay sun;
    };

    std::optional<SunSamples> sunUniversal;
    std::optional<SunSamples> sunDynamical;
    std::vector<UtDay> utDays;       // the last few computed, oldest first
    std::vector<LocalDay> localDays; // the last two computed, oldest first
    std::optional<PhaseSequence> phases;
    UtInstant phasesAfter; // the UT instant the phases are the next ones after
    std::optional<Seasons> seasons;
    int seasonsYear = 0;
    EclipseCarry eclipses;
};

// The sun's places around the UT day `day` at `time`, from those of the day before when carry
// holds them, kept in carry for the next day.
const SunSamples& CarriedSunSamples(SkyCarry& carry, TDateTime day, SampleTime time);

// The sheet's sun of the local day `date` at place on the wall clock of zone, from carry when it
// holds it, kept there for the next day.
SunOfDay CarriedSunOfDay(SkyCarry& carry, const CalendarDate& date, const Place& place,
                         const TimeZone& zone);

// The twilights and light hours of the local day of the UT instant ut at place, as
// ComputeDaySky gives them, without the moon's events.
DaySunLight ComputeDaySunLight(UtInstant ut, const Place& place, const TimeZone& zone,
                               SkyCarry& carry);

// The sky of the local day of the UT instant ut at place (its events), of the instant itself
// (the next phases) and of the local day's year (the seasons), with local times in zone.
DaySky ComputeDaySky(UtInstant ut, const Place& place, const TimeZone& zone, SkyCarry& carry);

} // namespace almanix
