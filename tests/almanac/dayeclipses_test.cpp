// SPDX-License-Identifier: GPL-3.0-or-later
// The next eclipses carried from day to day are those each day finds alone.

#include <gtest/gtest.h>

#include "almanac/dayeclipses.h"
#include "astro/calendar.h"
#include "support/places.h"

using namespace almanix;

namespace {

bool Same(const DayEclipses& a, const DayEclipses& b) {
    return a.solar.has_value() == b.solar.has_value() &&
           (!a.solar || (a.solar->peak == b.solar->peak && a.solar->kind == b.solar->kind)) &&
           a.solarHere.has_value() == b.solarHere.has_value() &&
           (!a.solarHere || (a.solarHere->peak.ut == b.solarHere->peak.ut &&
                             a.solarHere->kind == b.solarHere->kind)) &&
           a.lunar.has_value() == b.lunar.has_value() &&
           (!a.lunar || (a.lunar->peak == b.lunar->peak && a.lunar->kind == b.lunar->kind)) &&
           a.lunarSeen.visibility == b.lunarSeen.visibility &&
           a.lunarSeen.minutesVisible == b.lunarSeen.minutesVisible &&
           a.lunarSeen.upAtPeak == b.lunarSeen.upAtPeak;
}

} // namespace

// Noon after noon through August 2026 (the sun's eclipse of the 12th, the moon's of the 28th),
// then a step back in time and a change of place: each day as if alone.
TEST(DayEclipses, CarriedAsFoundAlone) {
    const UtInstant start = UtInstant::FromCalendar({2026, 8, 1}, {12, 0, 0, 0});
    const Place paris = almanix::testing::kParis;
    const Place bilbao{43.2630L, -2.9350L};
    struct Step {
        UtInstant after;
        Place place;
    };
    std::vector<Step> steps;
    for (int day = 0; day < 31; ++day)
        steps.push_back({start.AddDays(day), paris});
    steps.push_back({start.AddDays(3), paris});
    steps.push_back({start.AddDays(4), bilbao});
    // Between the global and the local peak.
    steps.push_back({start.AddDays(11).AddSeconds(6 * 3600), bilbao});
    EclipseCarry carry;
    for (const Step& s : steps) {
        EclipseCarry alone;
        const DayEclipses fresh = CarriedEclipses(alone, s.after, s.place);
        EXPECT_TRUE(Same(CarriedEclipses(carry, s.after, s.place), fresh)) << s.after.ToTDateTime();
        ASSERT_TRUE(fresh.solar && fresh.solarHere && fresh.lunar) << s.after.ToTDateTime();
        EXPECT_GT(fresh.solar->peak, s.after);
        EXPECT_GT(fresh.solarHere->peak.ut, s.after);
        EXPECT_GT(fresh.lunar->peak, s.after);
    }
}
