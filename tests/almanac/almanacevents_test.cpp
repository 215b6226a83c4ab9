// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/almanacevents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace almanix {
namespace {

std::string Describe(const AlmanacEvent& e) {
    char day[40];
    if (const auto* d = std::get_if<CalendarDate>(&e.start))
        std::snprintf(day, sizeof day, "%04d-%02d-%02d", d->year, d->month, d->day);
    else {
        const UtcDateTime& t = std::get<UtcDateTime>(e.start);
        std::snprintf(day, sizeof day, "%04d-%02d-%02dZ", t.year, t.month, t.day);
    }
    return std::string(day) + " " + e.summary;
}

std::vector<std::string> Describe(const std::vector<AlmanacEvent>& events) {
    std::vector<std::string> out;
    for (const AlmanacEvent& e : events)
        out.push_back(Describe(e));
    return out;
}

// The full moon of 3 January 2026 at 10:03 UT is on the 2nd at UTC-11 and on the 4th at UTC+14.
TEST(PeriodEvents, AnInstantFallsOnItsDayOnTheLocalWallClock) {
    const struct {
        int offsetHours;
        std::uint16_t day;
        bool fullMoon;
    } cases[] = {
        {0, 3, true}, {-11, 2, true}, {-11, 3, false}, {14, 3, false}, {14, 4, true}, {1, 3, true},
    };
    for (const auto& c : cases) {
        const FixedOffsetZone zone(c.offsetHours * 3600);
        const std::vector<AlmanacEvent> events =
            PeriodEvents({{2026, 1, c.day}, {2026, 1, c.day}}, zone);
        const bool found = !events.empty() && events.front().summary == "Pleine lune";
        EXPECT_EQ(found, c.fullMoon) << c.offsetHours << " h, day " << c.day;
        EXPECT_LE(events.size(), 1u);
    }
}

TEST(PeriodEvents, DayByDayAndSeasonsNamedForTheHemisphere) {
    AlmanacPeriod period{{2026, 3, 19}, {2026, 3, 20}};
    period.withNameDays = true;
    EXPECT_EQ(
        Describe(PeriodEvents(period, UtcZone())),
        (std::vector<std::string>{"2026-03-19 Fête à souhaiter : José Joseph Josèphe Joséphine "
                                  "Josette Josiane",
                                  "2026-03-19Z Nouvelle lune",
                                  "2026-03-20 Fête à souhaiter : Cuthbert Herbert Wulfran",
                                  "2026-03-20Z Équinoxe de printemps"}));
    period.withNameDays = false;
    period.hemisphere = Hemisphere::Southern;
    EXPECT_EQ(
        Describe(PeriodEvents(period, UtcZone())),
        (std::vector<std::string>{"2026-03-19Z Nouvelle lune", "2026-03-20Z Équinoxe d'automne"}));
    EXPECT_EQ(SeasonStartName(3, Hemisphere::Southern), "Solstice d'été");
}

// Holidays of both years of a period that crosses the new year, the region's among them.
TEST(PeriodEvents, HolidaysAcrossTheNewYear) {
    AlmanacPeriod period{{2026, 12, 25}, {2027, 1, 1}};
    period.region = Region::AlsaceMoselle;
    std::vector<std::string> holidays;
    for (const AlmanacEvent& e : PeriodEvents(period, UtcZone()))
        if (std::holds_alternative<CalendarDate>(e.start))
            holidays.push_back(Describe(e));
    EXPECT_EQ(holidays, (std::vector<std::string>{"2026-12-25 Noël", "2026-12-26 Saint-Étienne",
                                                  "2027-01-01 Jour de l'an"}));
}

} // namespace
} // namespace almanix
