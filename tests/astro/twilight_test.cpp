// SPDX-License-Identifier: GPL-3.0-or-later
// Twilights against Astronomy Engine (tests/reference/sky_reference.tsv).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astro/riseset.h"
#include "astro/twilight.h"
#include "support/longdoublenear.h"
#include "support/sky_reference.h"

using namespace almanix;
using almanix::testing::SkyReference;

namespace {

// Fixture columns of a twilight row: latitude, west longitude, day, then dawn and dusk of the
// civil, nautical and astronomical twilights.
constexpr std::size_t kLatitude = 3, kLongitude = 4, kDay = 5, kFirstEvent = 6;

} // namespace

TEST(Twilight, AgreesWithTheReferenceWithinFiveSeconds) {
    const auto rows = SkyReference("twilight");
    ASSERT_GE(rows.size(), 100u);
    double worst = 0;
    int compared = 0;
    for (const auto& row : rows) {
        const TSunSky sky =
            SunSkyOfDay(row.Number(kDay), Place{row.Number(kLatitude), -row.Number(kLongitude)});
        for (TTwilight kind : {twCivil, twNautical, twAstronomical}) {
            const TSkyEvent ours[2] = {sky.Twilight[kind].Dawn, sky.Twilight[kind].Dusk};
            for (int edge = 0; edge < 2; ++edge) {
                const auto reference = row.Maybe(kFirstEvent + 2 * kind + edge);
                const std::string what = row.Where() + " twilight " + std::to_string(kind) +
                                         (edge == 0 ? " dawn" : " dusk");
                ASSERT_EQ(ours[edge].Occurs(), reference.has_value()) << what;
                if (!reference)
                    continue;
                const double error = std::fabs(ours[edge].Instant - *reference) * 86400;
                EXPECT_LT(error, 5.0) << what;
                worst = std::max(worst, error);
                ++compared;
            }
        }
    }
    RecordProperty("WorstSeconds", std::to_string(worst));
    std::printf("twilights: %d events, worst %.2f s\n", compared, worst);
}

TEST(Twilight, GoldenHourEdgesAgreeWithTheReferenceWithinFiveSeconds) {
    // Rows "lighthours": rising and setting through -4 degrees, then through +6.
    const auto rows = SkyReference("lighthours");
    ASSERT_GE(rows.size(), 100u);
    double worst = 0;
    int compared = 0, none = 0;
    for (const auto& row : rows) {
        const TSunSky sky =
            SunSkyOfDay(row.Number(kDay), Place{row.Number(kLatitude), -row.Number(kLongitude)});
        const TSkyEvent ours[4] = {sky.GoldenLow.Dawn, sky.GoldenLow.Dusk, sky.GoldenHigh.Dawn,
                                   sky.GoldenHigh.Dusk};
        for (std::size_t i = 0; i < 4; ++i) {
            const auto reference = row.Maybe(kFirstEvent + i);
            const std::string what = row.Where() + " edge " + std::to_string(i);
            ASSERT_EQ(ours[i].Occurs(), reference.has_value()) << what;
            if (!reference) {
                ++none;
                continue;
            }
            const double error = std::fabs(ours[i].Instant - *reference) * 86400;
            EXPECT_LT(error, 5.0) << what;
            worst = std::max(worst, error);
            ++compared;
        }
    }
    // The far north's winter and summer leave some edges out.
    EXPECT_GT(none, 10);
    RecordProperty("WorstSeconds", std::to_string(worst));
    std::printf("golden hour edges: %d events, worst %.2f s\n", compared, worst);
}

TEST(Twilight, MidsummerAtSixtyFiveNorthHasSunriseButNoTwilightEnd) {
    const TDateTime day = 45464; // 2024-06-21
    const Place place{65, 25};
    const TSunSky sky = SunSkyOfDay(day, place);
    for (TTwilight kind : {twCivil, twNautical, twAstronomical}) {
        EXPECT_EQ(sky.Twilight[kind].Dawn.Status, evAlwaysAbove) << kind;
        EXPECT_EQ(sky.Twilight[kind].Dusk.Status, evAlwaysAbove) << kind;
    }
    EXPECT_TRUE(TryRiseTransitSet(seRise, day, place.latitude, place.longitudeWest()));
    // Midwinter at the same place: civil twilight still brackets a short day.
    const TSunSky winter = SunSkyOfDay(45647, place);
    EXPECT_TRUE(winter.Twilight[twCivil].Dawn.Occurs());
    EXPECT_TRUE(winter.Twilight[twAstronomical].Dusk.Occurs());
}

TEST(Twilight, ADawnThatStepsOverMidnightLeavesADayWithout) {
    // 60 N, 24.94 E: civil dawn at 23:59:58 UT on 2024-07-13, then 00:03:12 UT on 07-15.
    const Place place{60, 24.94L};
    const TSkyEvent before = TwilightTime(twCivil, teDawn, 45485, place);
    const TSkyEvent none = TwilightTime(twCivil, teDawn, 45486, place);
    const TSkyEvent after = TwilightTime(twCivil, teDawn, 45487, place);
    ASSERT_TRUE(before.Occurs());
    EXPECT_GT(before.Instant, 45485.99);
    EXPECT_EQ(none.Status, evNotThisDay);
    ASSERT_TRUE(after.Occurs());
    EXPECT_LT(after.Instant, 45487.01);
}

TEST(Twilight, PolarNightHasOnlyTheDeeperTwilights) {
    // 78 N (Svalbard) on 2024-12-21: the sun stays below -6 degrees but rises above -12.
    const TSunSky sky = SunSkyOfDay(45647, Place{78, 15});
    EXPECT_EQ(sky.Twilight[twCivil].Dawn.Status, evAlwaysBelow);
    EXPECT_EQ(sky.Twilight[twCivil].Dusk.Status, evAlwaysBelow);
    EXPECT_TRUE(sky.Twilight[twNautical].Dawn.Occurs());
    EXPECT_TRUE(sky.Twilight[twNautical].Dusk.Occurs());
}

TEST(Twilight, SingleEventsMatchTheSharedComputation) {
    const TDateTime day = 45371.75; // 2024-03-20, the time of day ignored
    const Place place{48.833333L, 2.333333L};
    const TSunSky sky = SunSkyOfDay(day, place);
    for (TTwilight kind : {twCivil, twNautical, twAstronomical}) {
        const TTwilightTimes both = TwilightTimes(kind, day, place);
        EXPECT_EQ(both.Dawn.Instant, sky.Twilight[kind].Dawn.Instant);
        EXPECT_EQ(both.Dusk.Instant, sky.Twilight[kind].Dusk.Instant);
        EXPECT_EQ(TwilightTime(kind, teDusk, day, place).Instant, both.Dusk.Instant);
        // Ordered around the day: deeper twilights start earlier and end later.
        EXPECT_LT(both.Dawn.Instant, SunriseTime(day, place.latitude, place.longitudeWest()));
        EXPECT_GT(both.Dusk.Instant, SunsetTime(day, place.latitude, place.longitudeWest()));
    }
    EXPECT_LT(sky.Twilight[twAstronomical].Dawn.Instant, sky.Twilight[twNautical].Dawn.Instant);
    EXPECT_EQ(TwilightAltitude(twNautical), -12);
}
