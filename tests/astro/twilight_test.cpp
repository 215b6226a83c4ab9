// SPDX-License-Identifier: GPL-3.0-or-later
// Twilights against Astronomy Engine (tests/reference/sky_reference.tsv).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astro/riseset.h"
#include "astro/sunday.h"
#include "astro/twilight.h"
#include "support/longdoublenear.h"
#include "support/places.h"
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
        const SunSky sky = SunSkyOfDay(UtInstant::FromTDateTime(row.Number(kDay)),
                                       Place{row.Number(kLatitude), -row.Number(kLongitude)});
        for (TwilightKind kind :
             {TwilightKind::Civil, TwilightKind::Nautical, TwilightKind::Astronomical}) {
            const SkyEvent ours[2] = {sky.twilights[IndexOf(kind)].dawn,
                                      sky.twilights[IndexOf(kind)].dusk};
            for (int edge = 0; edge < 2; ++edge) {
                const auto reference =
                    row.Maybe(kFirstEvent + 2 * IndexOf(kind) + static_cast<std::size_t>(edge));
                const std::string what = row.Where() + " twilight " +
                                         std::to_string(IndexOf(kind)) +
                                         (edge == 0 ? " dawn" : " dusk");
                ASSERT_EQ(ours[edge].occurs(), reference.has_value()) << what;
                if (!reference)
                    continue;
                const double error = std::fabs(ours[edge].ut - *reference) * 86400;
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
        const SunSky sky = SunSkyOfDay(UtInstant::FromTDateTime(row.Number(kDay)),
                                       Place{row.Number(kLatitude), -row.Number(kLongitude)});
        const SkyEvent ours[4] = {sky.goldenLow.dawn, sky.goldenLow.dusk, sky.goldenHigh.dawn,
                                  sky.goldenHigh.dusk};
        for (std::size_t i = 0; i < 4; ++i) {
            const auto reference = row.Maybe(kFirstEvent + i);
            const std::string what = row.Where() + " edge " + std::to_string(i);
            ASSERT_EQ(ours[i].occurs(), reference.has_value()) << what;
            if (!reference) {
                ++none;
                continue;
            }
            const double error = std::fabs(ours[i].ut - *reference) * 86400;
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
    const SunSky sky = SunSkyOfDay(UtInstant::FromTDateTime(day), place);
    for (TwilightKind kind :
         {TwilightKind::Civil, TwilightKind::Nautical, TwilightKind::Astronomical}) {
        EXPECT_EQ(sky.twilights[IndexOf(kind)].dawn.status, EventStatus::AlwaysAbove)
            << IndexOf(kind);
        EXPECT_EQ(sky.twilights[IndexOf(kind)].dusk.status, EventStatus::AlwaysAbove)
            << IndexOf(kind);
    }
    EXPECT_TRUE(TryRiseTransitSet(seRise, day, place.latitude, place.longitudeWest()));
    // Midwinter at the same place: civil twilight still brackets a short day.
    const SunSky winter = SunSkyOfDay(UtInstant::FromTDateTime(45647), place);
    EXPECT_TRUE(winter.twilights[IndexOf(TwilightKind::Civil)].dawn.occurs());
    EXPECT_TRUE(winter.twilights[IndexOf(TwilightKind::Astronomical)].dusk.occurs());
}

TEST(Twilight, ADawnThatStepsOverMidnightLeavesADayWithout) {
    // 60 N, 24.94 E: civil dawn at 23:59:58 UT on 2024-07-13, then 00:03:12 UT on 07-15.
    const Place place{60, 24.94L};
    const SkyEvent before = TwilightTime(TwilightKind::Civil, TwilightEdge::Dawn,
                                         UtInstant::FromTDateTime(45485), place);
    const SkyEvent none = TwilightTime(TwilightKind::Civil, TwilightEdge::Dawn,
                                       UtInstant::FromTDateTime(45486), place);
    const SkyEvent after = TwilightTime(TwilightKind::Civil, TwilightEdge::Dawn,
                                        UtInstant::FromTDateTime(45487), place);
    ASSERT_TRUE(before.occurs());
    EXPECT_GT(before.ut, 45485.99);
    EXPECT_EQ(none.status, EventStatus::NotThisDay);
    ASSERT_TRUE(after.occurs());
    EXPECT_LT(after.ut, 45487.01);
}

TEST(Twilight, PolarNightHasOnlyTheDeeperTwilights) {
    // 78 N (Svalbard) on 2024-12-21: the sun stays below -6 degrees but rises above -12.
    const SunSky sky = SunSkyOfDay(UtInstant::FromTDateTime(45647), Place{78, 15});
    EXPECT_EQ(sky.twilights[IndexOf(TwilightKind::Civil)].dawn.status, EventStatus::AlwaysBelow);
    EXPECT_EQ(sky.twilights[IndexOf(TwilightKind::Civil)].dusk.status, EventStatus::AlwaysBelow);
    EXPECT_TRUE(sky.twilights[IndexOf(TwilightKind::Nautical)].dawn.occurs());
    EXPECT_TRUE(sky.twilights[IndexOf(TwilightKind::Nautical)].dusk.occurs());
}

TEST(Twilight, SingleEventsMatchTheSharedComputation) {
    const TDateTime day = 45371.75; // 2024-03-20, the time of day ignored
    const Place place = almanix::testing::kDefaultPosition;
    const SunSky sky = SunSkyOfDay(UtInstant::FromTDateTime(day), place);
    for (TwilightKind kind :
         {TwilightKind::Civil, TwilightKind::Nautical, TwilightKind::Astronomical}) {
        const DawnAndDusk both = TwilightTimes(kind, UtInstant::FromTDateTime(day), place);
        EXPECT_EQ(both.dawn.ut, sky.twilights[IndexOf(kind)].dawn.ut);
        EXPECT_EQ(both.dusk.ut, sky.twilights[IndexOf(kind)].dusk.ut);
        EXPECT_EQ(TwilightTime(kind, TwilightEdge::Dusk, UtInstant::FromTDateTime(day), place).ut,
                  both.dusk.ut);
        // Ordered around the day: deeper twilights start earlier and end later.
        EXPECT_LT(both.dawn.ut, SunriseTime(day, place.latitude, place.longitudeWest()));
        EXPECT_GT(both.dusk.ut, SunsetTime(day, place.latitude, place.longitudeWest()));
    }
    EXPECT_LT(sky.twilights[IndexOf(TwilightKind::Astronomical)].dawn.ut,
              sky.twilights[IndexOf(TwilightKind::Nautical)].dawn.ut);
    EXPECT_EQ(TwilightAltitude(TwilightKind::Nautical), -12);
}

TEST(Twilight, TheSunSeenFromThePlaceStandsAtEachEdgesAltitude) {
    // At each crossing the twilights find, the altitude seen from the place is the edge's.
    const Place paris = almanix::testing::kParis;
    const SunSamples samples = SunSamplesOfDay(45464, SampleTime::Dynamical); // 2024-06-21
    const SunDay sun(samples, paris);
    const SunSky sky = SunSkyOfDay(samples, paris);
    const struct {
        const DawnAndDusk* crossings;
        Extended altitude;
    } edges[] = {
        {&sky.twilights[IndexOf(TwilightKind::Civil)], TwilightAltitude(TwilightKind::Civil)},
        {&sky.twilights[IndexOf(TwilightKind::Nautical)], TwilightAltitude(TwilightKind::Nautical)},
        {&sky.goldenLow, kGoldenHourLow},
        {&sky.goldenHigh, kGoldenHourHigh}};
    for (const auto& edge : edges)
        for (const SkyEvent* e : {&edge.crossings->dawn, &edge.crossings->dusk}) {
            ASSERT_TRUE(e->occurs());
            EXPECT_NEAR(static_cast<double>(SunAltitudeSeen(sun, e->ut - samples.day)),
                        static_cast<double>(edge.altitude), 1e-4);
        }
    // Seen from the place the sun stands lower than from the Earth's centre, by its parallax.
    const Extended noon = sun.transit();
    EXPECT_NEAR(static_cast<double>(sun.altitudeAt(noon) - SunAltitudeSeen(sun, noon)),
                8.8 / 3600 * std::cos(64.6 * M_PI / 180), 0.1 / 3600);
}
