// SPDX-License-Identifier: GPL-3.0-or-later
// The sky of the day in the day model, checked against the core functions that compute it.

#include "almanac/daysky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "almanac/daysheet.h"
#include "astro/riseset.h"
#include "support/longdoublenear.h"
#include "support/places.h"
#include "tests/support/cet2024.h"

namespace almanix {
namespace {

WallTime At(std::uint16_t y, std::uint16_t m, std::uint16_t d, int h = 0, int min = 0) {
    return WallTime::FromCalendar({y, m, d}, {h, min, 0, 0});
}

const testing::Cet2024 kParisZone;
const FixedOffsetZone kSydneyZone(11 * 3600);
const FixedOffsetZone kHelsinkiSummer(3 * 3600);
const FixedOffsetZone kTokyoZone(9 * 3600);
const FixedOffsetZone kNewYorkSummer(-4 * 3600);
const FixedOffsetZone kHonolulu(-10 * 3600);
const Place kParis = almanix::testing::kDefaultPosition;
using almanix::testing::kOulu;
using almanix::testing::kSydney;

DaySheet SheetAt(WallTime local, const Place& place, const TimeZone& zone,
                 SkyCarry* carry = nullptr) {
    const std::optional<DaySheet> sheet =
        ComputeDaySheet(ToUt(local, zone), place, zone, DefaultRegion, carry);
    EXPECT_TRUE(sheet.has_value());
    return sheet.value_or(DaySheet{});
}

// The events of the UT days around a sheet's day, as the core gives them.
struct CoreDay {
    SunSky sun;
    MoonEvents moon;
};

using EventOfDay = std::function<SkyEvent(const CoreDay&)>;

struct NamedEvent {
    const char* name;
    std::function<const SkyEvent&(const DaySky&)> model;
    EventOfDay core;
};

std::vector<NamedEvent> AllEvents() {
    std::vector<NamedEvent> events;
    const char* kinds[3] = {"civil", "nautical", "astronomical"};
    for (TwilightKind kind :
         {TwilightKind::Civil, TwilightKind::Nautical, TwilightKind::Astronomical}) {
        events.push_back(
            {kinds[IndexOf(kind)],
             [kind](const DaySky& s) -> const SkyEvent& { return s.twilights[IndexOf(kind)].dawn; },
             [kind](const CoreDay& c) { return c.sun.twilights[IndexOf(kind)].dawn; }});
        events.push_back(
            {kinds[IndexOf(kind)],
             [kind](const DaySky& s) -> const SkyEvent& { return s.twilights[IndexOf(kind)].dusk; },
             [kind](const CoreDay& c) { return c.sun.twilights[IndexOf(kind)].dusk; }});
    }
    // The golden and blue hours' edges: each the sun's crossing of its altitude.
    const struct {
        const char* name;
        const SkyEvent& (*model)(const DaySky&);
        SkyEvent (*core)(const CoreDay&);
    } light[] = {
        {"blue hour morning start",
         [](const DaySky& s) -> const SkyEvent& { return s.blueHour.morning.start; },
         [](const CoreDay& c) { return c.sun.twilights[IndexOf(TwilightKind::Civil)].dawn; }},
        {"blue hour morning end",
         [](const DaySky& s) -> const SkyEvent& { return s.blueHour.morning.end; },
         [](const CoreDay& c) { return c.sun.goldenLow.dawn; }},
        {"golden hour morning start",
         [](const DaySky& s) -> const SkyEvent& { return s.goldenHour.morning.start; },
         [](const CoreDay& c) { return c.sun.goldenLow.dawn; }},
        {"golden hour morning end",
         [](const DaySky& s) -> const SkyEvent& { return s.goldenHour.morning.end; },
         [](const CoreDay& c) { return c.sun.goldenHigh.dawn; }},
        {"golden hour evening start",
         [](const DaySky& s) -> const SkyEvent& { return s.goldenHour.evening.start; },
         [](const CoreDay& c) { return c.sun.goldenHigh.dusk; }},
        {"golden hour evening end",
         [](const DaySky& s) -> const SkyEvent& { return s.goldenHour.evening.end; },
         [](const CoreDay& c) { return c.sun.goldenLow.dusk; }},
        {"blue hour evening start",
         [](const DaySky& s) -> const SkyEvent& { return s.blueHour.evening.start; },
         [](const CoreDay& c) { return c.sun.goldenLow.dusk; }},
        {"blue hour evening end",
         [](const DaySky& s) -> const SkyEvent& { return s.blueHour.evening.end; },
         [](const CoreDay& c) { return c.sun.twilights[IndexOf(TwilightKind::Civil)].dusk; }},
    };
    for (const auto& l : light)
        events.push_back({l.name, l.model, l.core});
    events.push_back({"moonrise", [](const DaySky& s) -> const SkyEvent& { return s.moonrise; },
                      [](const CoreDay& c) { return c.moon.rise; }});
    events.push_back({"moon transit",
                      [](const DaySky& s) -> const SkyEvent& { return s.moonTransit; },
                      [](const CoreDay& c) { return c.moon.transit; }});
    events.push_back({"moonset", [](const DaySky& s) -> const SkyEvent& { return s.moonset; },
                      [](const CoreDay& c) { return c.moon.set; }});
    return events;
}

// Every event the model gives is the core's, of one of the UT days around, on the sheet's local
// day, the first such; where it gives none, no core event of those days falls on that day.
void ExpectTheCoresEventsOfTheLocalDay(const DaySheet& s, const TimeZone& zone,
                                       const std::string& where) {
    const auto day = static_cast<TDateTime>(s.instant.DayNumber());
    std::vector<CoreDay> around;
    for (TDateTime d = day - 1; d <= day + 1; d += 1)
        around.push_back({SunSkyOfDay(UtInstant::FromTDateTime(d), s.place),
                          MoonRiseTransitSet(UtInstant::FromTDateTime(d), s.place)});
    const auto onTheDay = [&](const SkyEvent& e) {
        return e.occurs() && ToLocal(e.ut, zone).Date() == s.date;
    };
    for (const NamedEvent& named : AllEvents()) {
        const SkyEvent& ours = named.model(s.sky);
        const std::string what = where + " " + named.name;
        std::optional<TDateTime> first;
        for (const CoreDay& c : around) {
            const SkyEvent e = named.core(c);
            if (onTheDay(e) && (!first || e.ut < *first))
                first = e.ut;
        }
        ASSERT_EQ(ours.occurs(), first.has_value()) << what;
        if (!first)
            continue;
        EXPECT_EQ(ours.ut, *first) << what;
    }
}

void ExpectSameEvent(const SkyEvent& a, const SkyEvent& b, const std::string& what) {
    EXPECT_EQ(a.status, b.status) << what;
    EXPECT_EQ(a.ut, b.ut) << what;
}

} // namespace

TEST(DaySky, EventsOfTheLocalDayAsTheCoreFindsThem) {
    const struct {
        const char* what;
        WallTime local;
        Place place;
        const TimeZone& zone;
    } cases[] = {
        {"Paris, summer", At(2024, 6, 21, 10), kParis, kParisZone},
        {"Paris, no moonrise", At(2024, 6, 24), kParis, kParisZone},
        {"Paris, clocks set back (25 h)", At(2024, 10, 27, 12), kParis, kParisZone},
        {"Paris, clocks set forward (23 h)", At(2024, 3, 31, 12), kParis, kParisZone},
        {"Sydney", At(2024, 3, 20, 9), kSydney, kSydneyZone},
        {"65 N, midsummer", At(2024, 6, 21), kOulu, kHelsinkiSummer},
        {"Tokyo", At(2024, 6, 21, 6), {35.69L, 139.69L}, kTokyoZone},
        {"New York", At(2024, 11, 2, 23, 30), {40.7128L, -74.006L}, kNewYorkSummer},
        {"Honolulu", At(2024, 1, 10, 18), {21.3L, -157.86L}, kHonolulu},
        {"78 N, polar night", At(2024, 12, 21), {78.22L, 15.65L}, UtcZone()},
        {"the pole", At(2024, 12, 21), {-90, 0}, UtcZone()},
    };
    for (const auto& c : cases) {
        // Three days running, each computed alone.
        for (int i = 0; i < 3; ++i) {
            const std::string where = std::string(c.what) + " +" + std::to_string(i);
            SCOPED_TRACE(where);
            const DaySheet s = SheetAt(c.local.AddDays(i), c.place, c.zone);
            ExpectTheCoresEventsOfTheLocalDay(s, c.zone, where);
        }
    }
}

TEST(DaySky, WhatEachPlaceShows) {
    // Paris at midsummer: no astronomical night; the sun's centre never 18 degrees down.
    const DaySheet paris = SheetAt(At(2024, 6, 21, 10), kParis, kParisZone);
    EXPECT_EQ(paris.sky.twilights[IndexOf(TwilightKind::Astronomical)].dawn.status,
              EventStatus::AlwaysAbove);
    EXPECT_EQ(paris.sky.twilights[IndexOf(TwilightKind::Astronomical)].dusk.status,
              EventStatus::AlwaysAbove);
    EXPECT_TRUE(paris.sky.twilights[IndexOf(TwilightKind::Civil)].dusk.occurs());
    // The moon crosses the meridian at 00:51 on the wall clock, 22:51 UT the day before: the
    // UT day of the 21st holds the next one, already the 22nd in Paris.
    ASSERT_TRUE(paris.sky.moonTransit.occurs());
    EXPECT_EQ(paris.LocalTime(paris.sky.moonTransit.ut).Date(), (CalendarDate{2024, 6, 21}));
    EXPECT_EQ(paris.LocalTime(paris.sky.moonTransit.ut).Time().hour, 0);
    EXPECT_NE(paris.sky.moonTransit.ut,
              MoonRiseTransitSet(UtInstant::FromTDateTime(45464), kParis).transit.ut);
    EXPECT_NEAR_L(paris.daylight.lengthSeconds, 16 * 3600 + 10 * 60 + 43, 1); // 05:47 to 21:57
    EXPECT_LT(std::fabs(paris.dayLengthChangeSeconds), 2);

    // A day of the month without moonrise.
    const DaySheet noRise = SheetAt(At(2024, 6, 24, 12), kParis, kParisZone);
    EXPECT_EQ(noRise.sky.moonrise.status, EventStatus::NotThisDay);
    EXPECT_TRUE(noRise.sky.moonset.occurs());

    // At 65 N in midsummer even civil twilight does not end, and the sun sets for two hours.
    const DaySheet oulu = SheetAt(At(2024, 6, 21), kOulu, kHelsinkiSummer);
    for (const TwilightEvents& t : oulu.sky.twilights) {
        EXPECT_EQ(t.dawn.status, EventStatus::AlwaysAbove);
        EXPECT_EQ(t.dusk.status, EventStatus::AlwaysAbove);
    }
    EXPECT_GT(oulu.daylight.lengthSeconds, 21 * 3600);

    // Sydney: the March equinox brings autumn.
    const DaySheet sydney = SheetAt(At(2024, 3, 20, 9), kSydney, kSydneyZone);
    EXPECT_EQ(SeasonNameAt(sydney.sky.seasons[0], sydney.place), "Automne");
    EXPECT_EQ(SeasonNameAt(paris.sky.seasons[0], paris.place), "Printemps");
    const char* northern[4] = {"Printemps", "Été", "Automne", "Hiver"};
    const char* southern[4] = {"Automne", "Hiver", "Printemps", "Été"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sydney.sky.seasons[i].name, northern[i]);
        EXPECT_EQ(sydney.sky.seasons[i].southernName, southern[i]);
        EXPECT_EQ(sydney.sky.seasons[i].start, static_cast<SeasonStart>(i));
    }
}

TEST(DaySky, PhasesAfterTheInstantAndTheSeasonsOfTheLocalYear) {
    const struct {
        WallTime local;
        const TimeZone& zone;
    } cases[] = {
        {At(2024, 6, 21, 10), kParisZone},
        {At(2024, 6, 22, 3, 7), kParisZone},  // the minute of the full moon
        {At(2025, 1, 1, 0, 30), kSydneyZone}, // still 2024 in UT
        {At(2024, 12, 31, 20), kHonolulu},    // already 2025 in UT
    };
    for (const auto& c : cases) {
        const UtInstant ut = ToUt(c.local, c.zone);
        const DaySheet s = SheetAt(c.local, kParis, c.zone);
        SCOPED_TRACE(ut.ToTDateTime());
        const PhaseSequence phases = NextPrincipalPhases(ut);
        const char* names[4] = {"Nouvelle lune", "Premier quartier", "Pleine lune",
                                "Dernier quartier"};
        for (std::size_t i = 0; i < 4; ++i) {
            const PhaseTime& p = s.sky.nextPhases[i];
            EXPECT_EQ(p.phase, phases[i].phase);
            EXPECT_EQ(p.ut, phases[i].instant);
            EXPECT_GT(p.ut, ut.ToTDateTime());
            EXPECT_EQ(p.name, names[static_cast<std::size_t>(p.phase)]);
        }
        EXPECT_EQ(s.sky.seasonsYear, c.local.Date().year);
        const Seasons seasons = SeasonsOfYear(c.local.Date().year);
        const TDateTime expected[4] = {seasons.marchEquinox, seasons.juneSolstice,
                                       seasons.septemberEquinox, seasons.decemberSolstice};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(s.sky.seasons[i].ut, expected[i]) << i;
        }
    }
}

// An almanac carries the sun's places, the phases and the seasons from day to day: each day is
// the one computed alone, the phases' instants within a millisecond.
TEST(DaySky, ConsecutiveDaysWithACarryAreTheDaysAlone) {
    const struct {
        const char* what;
        WallTime first;
        Place place;
        const TimeZone& zone;
        int days;
    } runs[] = {
        {"Paris across the new year", At(2023, 12, 10, 8), kParis, kParisZone, 40},
        {"Paris across the clock change", At(2024, 10, 20, 23, 59), kParis, kParisZone, 10},
        {"Sydney", At(2024, 3, 1, 12), kSydney, kSydneyZone, 35},
        {"Honolulu", At(2024, 6, 1), {21.3L, -157.86L}, kHonolulu, 10},
    };
    for (const auto& run : runs) {
        SkyCarry carry;
        for (int i = 0; i < run.days; ++i) {
            const std::string what = std::string(run.what) + " day " + std::to_string(i);
            SCOPED_TRACE(what);
            const WallTime local = run.first.AddDays(i);
            const DaySheet kept = SheetAt(local, run.place, run.zone, &carry);
            const DaySheet alone = SheetAt(local, run.place, run.zone);
            for (int e = 0; e < 3; ++e) {
                EXPECT_EQ(kept.daylight.events[e].status, alone.daylight.events[e].status);
                EXPECT_EQ(kept.daylight.events[e].ut, alone.daylight.events[e].ut);
            }
            for (int t = 0; t < 3; ++t) {
                ExpectSameEvent(kept.sky.twilights[t].dawn, alone.sky.twilights[t].dawn, "dawn");
                ExpectSameEvent(kept.sky.twilights[t].dusk, alone.sky.twilights[t].dusk, "dusk");
            }
            ExpectSameEvent(kept.sky.moonrise, alone.sky.moonrise, "moonrise");
            ExpectSameEvent(kept.sky.moonTransit, alone.sky.moonTransit, "transit");
            ExpectSameEvent(kept.sky.moonset, alone.sky.moonset, "moonset");
            EXPECT_EQ(kept.daylight.lengthSeconds, alone.daylight.lengthSeconds);
            EXPECT_EQ(kept.dayLengthChangeSeconds, alone.dayLengthChangeSeconds);
            for (std::size_t p = 0; p < 4; ++p) {
                EXPECT_EQ(kept.sky.nextPhases[p].phase, alone.sky.nextPhases[p].phase) << p;
                EXPECT_NEAR(kept.sky.nextPhases[p].ut, alone.sky.nextPhases[p].ut, 1e-3 / 86400)
                    << p;
            }
            EXPECT_EQ(kept.sky.seasonsYear, alone.sky.seasonsYear);
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_EQ(kept.sky.seasons[k].ut, alone.sky.seasons[k].ut) << k;
        }
    }
}

TEST(DaySky, ACarryFollowsDaysOutOfOrderAndOtherPlaces) {
    SkyCarry carry;
    const struct {
        WallTime local;
        Place place;
    } steps[] = {
        {At(2024, 6, 21, 10), kParis}, {At(2024, 6, 22, 10), kParis},
        {At(2024, 6, 10, 10), kParis}, // back eleven days
        {At(2024, 6, 11, 10), kOulu},  // the next day, elsewhere
        {At(2025, 6, 11, 10), kOulu},  // a year on
        {At(2025, 6, 11, 9), kSydney}, // an hour back, the other side of the world
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.local.ToTDateTime());
        const DaySheet kept = SheetAt(step.local, step.place, kParisZone, &carry);
        const DaySheet alone = SheetAt(step.local, step.place, kParisZone);
        for (int t = 0; t < 3; ++t)
            ExpectSameEvent(kept.sky.twilights[t].dusk, alone.sky.twilights[t].dusk, "dusk");
        ExpectSameEvent(kept.sky.moonrise, alone.sky.moonrise, "moonrise");
        EXPECT_EQ(kept.daylight.lengthSeconds, alone.daylight.lengthSeconds);
        EXPECT_EQ(kept.daylight.events[0].ut, alone.daylight.events[0].ut);
        EXPECT_EQ(kept.sky.seasons[0].ut, alone.sky.seasons[0].ut);
        for (std::size_t p = 0; p < 4; ++p)
            EXPECT_NEAR(kept.sky.nextPhases[p].ut, alone.sky.nextPhases[p].ut, 1e-3 / 86400);
    }
}

} // namespace almanix
