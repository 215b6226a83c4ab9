// Twilights and day length against Astronomy Engine (tests/reference/sky_reference.tsv).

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
            SunSkyOfDay(row.Number(kDay), row.Number(kLatitude), row.Number(kLongitude));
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

TEST(Twilight, MidsummerAtSixtyFiveNorthHasSunriseButNoTwilightEnd) {
    const TDateTime day = 45464; // 2024-06-21
    const TSunSky sky = SunSkyOfDay(day, 65, -25);
    for (TTwilight kind : {twCivil, twNautical, twAstronomical}) {
        EXPECT_EQ(sky.Twilight[kind].Dawn.Status, evAlwaysAbove) << kind;
        EXPECT_EQ(sky.Twilight[kind].Dusk.Status, evAlwaysAbove) << kind;
    }
    ASSERT_TRUE(sky.Length.Seconds.has_value());
    EXPECT_GT(*sky.Length.Seconds, 21 * 3600.0);
    // Midwinter at the same place: civil twilight still brackets a short day.
    const TSunSky winter = SunSkyOfDay(45647, 65, -25);
    EXPECT_TRUE(winter.Twilight[twCivil].Dawn.Occurs());
    EXPECT_TRUE(winter.Twilight[twAstronomical].Dusk.Occurs());
}

TEST(Twilight, ADawnThatStepsOverMidnightLeavesADayWithout) {
    // 60 N, 24.94 E: civil dawn at 23:59:58 UT on 2024-07-13, then 00:03:12 UT on 07-15.
    const TSkyEvent before = TwilightTime(twCivil, teDawn, 45485, 60, -24.94L);
    const TSkyEvent none = TwilightTime(twCivil, teDawn, 45486, 60, -24.94L);
    const TSkyEvent after = TwilightTime(twCivil, teDawn, 45487, 60, -24.94L);
    ASSERT_TRUE(before.Occurs());
    EXPECT_GT(before.Instant, 45485.99);
    EXPECT_EQ(none.Status, evNotThisDay);
    ASSERT_TRUE(after.Occurs());
    EXPECT_LT(after.Instant, 45487.01);
}

TEST(Twilight, PolarNightHasOnlyTheDeeperTwilights) {
    // 78 N (Svalbard) on 2024-12-21: the sun stays below -6 degrees but rises above -12.
    const TSunSky sky = SunSkyOfDay(45647, 78, -15);
    EXPECT_EQ(sky.Twilight[twCivil].Dawn.Status, evAlwaysBelow);
    EXPECT_EQ(sky.Twilight[twCivil].Dusk.Status, evAlwaysBelow);
    EXPECT_TRUE(sky.Twilight[twNautical].Dawn.Occurs());
    EXPECT_TRUE(sky.Twilight[twNautical].Dusk.Occurs());
    EXPECT_FALSE(sky.Length.Seconds.has_value());
    EXPECT_FALSE(sky.Length.ChangeSeconds.has_value());
}

TEST(Twilight, SingleEventsMatchTheSharedComputation) {
    const TDateTime day = 45371.75; // 2024-03-20, the time of day ignored
    const Extended latitude = 48.833333L, longitude = -2.333333L;
    const TSunSky sky = SunSkyOfDay(day, latitude, longitude);
    for (TTwilight kind : {twCivil, twNautical, twAstronomical}) {
        const TTwilightTimes both = TwilightTimes(kind, day, latitude, longitude);
        EXPECT_EQ(both.Dawn.Instant, sky.Twilight[kind].Dawn.Instant);
        EXPECT_EQ(both.Dusk.Instant, sky.Twilight[kind].Dusk.Instant);
        EXPECT_EQ(TwilightTime(kind, teDusk, day, latitude, longitude).Instant, both.Dusk.Instant);
        // Ordered around the day: deeper twilights start earlier and end later.
        EXPECT_LT(both.Dawn.Instant, SunriseTime(day, latitude, longitude));
        EXPECT_GT(both.Dusk.Instant, SunsetTime(day, latitude, longitude));
    }
    EXPECT_LT(sky.Twilight[twAstronomical].Dawn.Instant, sky.Twilight[twNautical].Dawn.Instant);
    EXPECT_EQ(*DayLength(day, latitude, longitude).Seconds, *sky.Length.Seconds);
    EXPECT_EQ(TwilightAltitude(twNautical), -12);
}

TEST(DayLength, AgreesWithTheReferenceSunriseAndSunset) {
    const auto rows = SkyReference("daylength");
    ASSERT_GE(rows.size(), 100u);
    double worstLength = 0, worstChange = 0;
    for (const auto& row : rows) {
        const TDayLength d =
            DayLength(row.Number(kDay), row.Number(kLatitude), row.Number(kLongitude));
        const auto length = row.Maybe(6), change = row.Maybe(7);
        ASSERT_EQ(d.Seconds.has_value(), length.has_value()) << row.Where();
        ASSERT_EQ(d.ChangeSeconds.has_value(), change.has_value()) << row.Where();
        if (length) {
            // The reference takes the sun's true radius (15.7' to 16.3') and parallax where the
            // sunrise altitude -0.8333 takes 16' and none: seconds apart up to 60 degrees, more
            // where the sun skims the horizon (65 N at midsummer).
            const double e = std::fabs(double(*d.Seconds) - *length);
            EXPECT_LT(e, std::fabs(row.Number(kLatitude)) <= 60 ? 15.0 : 40.0) << row.Where();
            if (std::fabs(row.Number(kLatitude)) <= 60)
                worstLength = std::max(worstLength, e);
        }
        if (change) {
            const double e = std::fabs(double(*d.ChangeSeconds) - *change);
            EXPECT_LT(e, 2.0) << row.Where();
            worstChange = std::max(worstChange, e);
        }
    }
    std::printf("day length: worst %.2f s up to 60 degrees, change worst %.2f s\n", worstLength,
                worstChange);
}

TEST(DayLength, EveryDayHasOneWhereTheSunrisePassesMidnightUT) {
    // Dhaka (23.81 N, 90.41 E): the sunrise moves across 0 h UT in spring and autumn.
    int crossings = 0;
    bool hadRise = true;
    for (TDateTime day = 45292; day < 45292 + 366; ++day) {
        const TDayLength d = DayLength(day, 23.8103L, -90.4125L);
        ASSERT_TRUE(d.Seconds.has_value()) << day;
        EXPECT_GT(*d.Seconds / 3600, 10.5) << day;
        EXPECT_LT(*d.Seconds / 3600, 13.8) << day;
        ASSERT_TRUE(d.ChangeSeconds.has_value()) << day;
        EXPECT_LT(std::fabs(*d.ChangeSeconds), 100.0) << day; // 84 s at the equinoxes
        const bool rises = TwilightTime(twCivil, teDawn, day, 23.8103L, -90.4125L).Occurs();
        crossings += rises != hadRise;
        hadRise = rises;
    }
    EXPECT_GE(crossings, 2); // the civil dawn too leaves the UT day and comes back
}

TEST(DayLength, TokyoDaylightEndsWithTheDaysSunset) {
    // East of Greenwich the UT day's sunrise is the next local morning: the daylight that ends
    // with the day's sunset began with the sunrise of the UT day before.
    const TDayLength d = DayLength(45464, 35.69L, -139.69L);
    ASSERT_TRUE(d.Seconds.has_value());
    EXPECT_NEAR_L(*d.Seconds / 3600, 14.6, 0.1);
    ASSERT_TRUE(d.ChangeSeconds.has_value());
    EXPECT_LT(std::fabs(*d.ChangeSeconds), 5.0); // the solstice
}
