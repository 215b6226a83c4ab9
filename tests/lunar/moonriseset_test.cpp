// SPDX-License-Identifier: GPL-3.0-or-later
// Moonrise, transit and moonset against Astronomy Engine (tests/reference/sky_reference.tsv).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "lunar/moonriseset.h"
#include "support/longdoublenear.h"
#include "support/places.h"
#include "support/sky_reference.h"

using namespace almanix;
using almanix::testing::SkyReference;

TEST(MoonRiseTransitSet, AgreesWithTheReferenceWithinThirtySeconds) {
    const auto rows = SkyReference("moon");
    ASSERT_GE(rows.size(), 100u);
    double worst[3] = {0, 0, 0};
    for (const auto& row : rows) {
        const MoonEvents ours = MoonRiseTransitSet(UtInstant::FromTDateTime(row.Number(5)),
                                                   Place{row.Number(3), -row.Number(4)});
        const SkyEvent events[3] = {ours.rise, ours.transit, ours.set};
        const char* names[3] = {"rise", "transit", "set"};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto reference = row.Maybe(6 + i);
            ASSERT_EQ(events[i].occurs(), reference.has_value()) << row.Where() << " " << names[i];
            if (!reference) {
                EXPECT_EQ(events[i].status, EventStatus::NotThisDay)
                    << row.Where() << " " << names[i];
                continue;
            }
            const double error = std::fabs(events[i].ut - *reference) * 86400;
            EXPECT_LT(error, 30.0) << row.Where() << " " << names[i];
            worst[i] = std::max(worst[i], error);
        }
    }
    std::printf("moon: worst rise %.2f s, transit %.2f s, set %.2f s\n", worst[0], worst[1],
                worst[2]);
}

TEST(MoonRiseTransitSet, SingleEventsMatchTheDaysSet) {
    const TDateTime day = 45464.9; // 2024-06-21, the time of day ignored
    const MoonEvents all =
        MoonRiseTransitSet(UtInstant::FromTDateTime(day), almanix::testing::kDefaultPosition);
    EXPECT_EQ(MoonEventTime(MoonEvent::Rise, UtInstant::FromTDateTime(day),
                            almanix::testing::kDefaultPosition)
                  .ut,
              all.rise.ut);
    EXPECT_EQ(MoonEventTime(MoonEvent::Set, UtInstant::FromTDateTime(day),
                            almanix::testing::kDefaultPosition)
                  .ut,
              all.set.ut);
    EXPECT_EQ(MoonEventTime(MoonEvent::Transit, UtInstant::FromTDateTime(day),
                            almanix::testing::kDefaultPosition)
                  .ut,
              all.transit.ut);
    for (const SkyEvent& e : {all.rise, all.transit, all.set}) {
        ASSERT_TRUE(e.occurs());
        EXPECT_GE(e.ut, 45464);
        EXPECT_LT(e.ut, 45465);
    }
}

TEST(MoonRiseTransitSet, StandardAltitudeFollowsTheDistance) {
    // 0.7275 pi - 0.5667 with pi = asin(6378.14 / distance).
    EXPECT_NEAR_L(MoonStandardAltitude(385000.56L), 0.7275L * 0.949235L - 0.5667L, 1e-5L);
    EXPECT_GT(MoonStandardAltitude(356500), MoonStandardAltitude(406700)); // perigee, apogee
}

TEST(MoonRiseTransitSet, CircumpolarMoonFarNorth) {
    // 2024-09-18, 70 N: the moon near its southernmost declination stays below the horizon;
    // a fortnight later, near its northernmost, it stays above.
    bool below = false, above = false;
    for (int d = 0; d < 30; ++d) {
        const MoonEvents e = MoonRiseTransitSet(UtInstant::FromTDateTime(45540 + d), Place{70, 25});
        below = below || e.rise.status == EventStatus::AlwaysBelow;
        above = above || e.set.status == EventStatus::AlwaysAbove;
        EXPECT_TRUE(e.transit.occurs() || e.transit.status == EventStatus::NotThisDay);
    }
    EXPECT_TRUE(below);
    EXPECT_TRUE(above);
}
