// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "astro/riseset.h"
#include "astro/sunday.h"
#include "support/longdoublenear.h"

using namespace almanix;

namespace {

constexpr Extended kParisLatitude = 48.833333L;
constexpr Extended kParisLongitude = -1.666667L;

// Seconds of the UT day since the day's 0 h.
double SecondsOfDay(TDateTime t, double day) {
    return (t - day) * 86400.0;
}

double Hms(int h, int m, double s) {
    return h * 3600.0 + m * 60.0 + s;
}

} // namespace

TEST(RiseTransitSet, SunTimesAtTheDefaultPlaceToTheHundredthOfASecond) {
    const struct {
        double day;
        double rise, noon, set;
    } cases[] = {
        {45464, Hms(3, 49, 52.98), Hms(11, 55, 15.05), Hms(20, 0, 36.00)},
        {45647, Hms(7, 44, 7.01), Hms(11, 51, 37.05), Hms(15, 59, 7.20)},
        {45371, Hms(5, 55, 26.30), Hms(12, 0, 38.34), Hms(18, 6, 45.34)},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(SecondsOfDay(SunriseTime(c.day, kParisLatitude, kParisLongitude), c.day),
                    c.rise, 0.006)
            << c.day;
        EXPECT_NEAR(SecondsOfDay(SolarNoonTime(c.day, kParisLatitude, kParisLongitude), c.day),
                    c.noon, 0.006)
            << c.day;
        EXPECT_NEAR(SecondsOfDay(SunsetTime(c.day, kParisLatitude, kParisLongitude), c.day), c.set,
                    0.006)
            << c.day;
    }
    EXPECT_NEAR(SunriseTime(45464, kParisLatitude, kParisLongitude), 45464.159641, 1e-6);
}

TEST(RiseTransitSet, IgnoresTheTimeOfDay) {
    EXPECT_EQ(SunriseTime(45464.75, kParisLatitude, kParisLongitude),
              SunriseTime(45464, kParisLatitude, kParisLongitude));
}

TEST(RiseTransitSet, PolarDayAndNight) {
    using Fn = std::function<TDateTime(TDateTime, Extended, Extended)>;
    const Fn rise = SunriseTime, noon = SolarNoonTime, set = SunsetTime;
    struct Case {
        double day;
        Extended latitude;
        bool rises, transits, sets;
    };
    const Case cases[] = {
        // Every day has its solar noon, wherever the sun is.
        {45464, 65, true, true, true},   {45464, 66, false, true, false},
        {45464, 67, false, true, false}, {45464, 70, false, true, false},
        {45647, 67, true, true, true},   {45647, 67.5L, false, true, false},
        {45464, 90, false, true, false}, {45647, -90, false, true, false},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.day) + " " + std::to_string(double(c.latitude));
        const std::tuple<Fn, TSolarEvent, bool> events[] = {
            {rise, seRise, c.rises}, {noon, seTransit, c.transits}, {set, seSet, c.sets}};
        for (const auto& [fn, kind, answers] : events) {
            // The status form answers where the throwing one does, with the same instant.
            const std::optional<TDateTime> status =
                TryRiseTransitSet(kind, c.day, c.latitude, kParisLongitude);
            EXPECT_EQ(status.has_value(), answers) << where;
            if (answers) {
                EXPECT_NO_THROW(fn(c.day, c.latitude, kParisLongitude)) << where;
                if (status) {
                    EXPECT_EQ(*status, fn(c.day, c.latitude, kParisLongitude)) << where;
                }
            } else {
                try {
                    fn(c.day, c.latitude, kParisLongitude);
                    ADD_FAILURE() << where << " answered";
                } catch (const E_NoRiseSet& e) {
                    EXPECT_STREQ(e.what(), "No rises or sets calculable");
                }
            }
        }
    }
    EXPECT_NEAR(SecondsOfDay(SunriseTime(45464, 65, kParisLongitude), 45464), Hms(0, 54, 0.10),
                0.006);
    EXPECT_NEAR(SecondsOfDay(SolarNoonTime(45464, 66, kParisLongitude), 45464), Hms(11, 55, 15.05),
                0.006);
    EXPECT_NEAR(SecondsOfDay(SunriseTime(45647, 67, kParisLongitude), 45647), Hms(11, 6, 35.27),
                0.006);
    EXPECT_NEAR(SecondsOfDay(SunsetTime(45647, 67, kParisLongitude), 45647), Hms(12, 36, 39.00),
                0.006);
}

// Tromsø, 2026-01-15: the sun's centre clears -0.8333 degrees by a tenth of a degree at noon.
// One correction leaves the sunrise 7 minutes early and the sunset 8 minutes late; corrected
// on, both come within 15 s of Astronomy Engine (10:29:34 and 11:18:16 UT).
TEST(RiseTransitSet, GrazingDaysAreCorrectedUntilTheyConverge) {
    const double day = 46037;
    const Extended latitude = 69.6492L, longitude = -18.9553L;
    EXPECT_NEAR(SecondsOfDay(SunriseTime(day, latitude, longitude), day), Hms(10, 29, 34), 15);
    EXPECT_NEAR(SecondsOfDay(SunsetTime(day, latitude, longitude), day), Hms(11, 18, 16), 15);
    // A day later the sun clears the horizon by more: a single correction is close enough there
    // and the instant is that of one correction.
    EXPECT_NEAR(SecondsOfDay(SolarNoonTime(day, latitude, longitude), day), Hms(10, 53, 32), 30);
}

TEST(RiseTransitSet, EventsFallWithinTheUtDay) {
    const double day = 45464;
    EXPECT_NEAR(SecondsOfDay(SunriseTime(day, 35.69L, -139.69L), day), Hms(19, 25, 56.19), 0.006);
    EXPECT_NEAR(SecondsOfDay(SolarNoonTime(day, 35.69L, -139.69L), day), Hms(2, 43, 4.48), 0.006);
    EXPECT_NEAR(SecondsOfDay(SunsetTime(day, 35.69L, -139.69L), day), Hms(10, 0, 26.18), 0.006);
}

TEST(InterpolateThreePoints, WrapsTheRightAscensionSeam) {
    EXPECT_NEAR_L(InterpolateThreePoints(268.458L, 269.567L, -89.323L, 0.5L), 270.1215L, 0.001L);
    EXPECT_EQ(InterpolateThreePoints(1, 2, 3, 0), 2);
    EXPECT_EQ(InterpolateThreePoints(1, 2, 3, 1), 3);
}

// Within a few hundredths of a degree of a pole the single correction of the approximate time
// runs off by days, and the corrections that follow leave the day: such a time is no event of
// the asked day, but the polar error.
TEST(RiseTransitSet, NearThePoleATimeDaysAwayIsNoEvent) {
    const Extended parisWest = -2.333333L;
    const struct {
        double day;
        Extended latitude;
        bool rises, sets; // converged within the day
    } cases[] = {
        {45369, 89.99L, false, false},  // 2024-03-18: the rise 5 days before, the set 8 after
        {45369, 89.95L, false, false},  // the set a day and a half later
        {45373, -89.905L, true, false}, // 2024-03-22: the sun skims -0.8333; the set 12 days before
        {45369, 89.983333L, false, false},
    };
    for (const auto& c : cases) {
        const std::string where = std::to_string(c.day) + " " + std::to_string(double(c.latitude));
        const std::pair<TSolarEvent, bool> events[] = {{seRise, c.rises}, {seSet, c.sets}};
        for (const auto& [kind, answers] : events) {
            try {
                const TDateTime t = RiseTransitSet(kind, c.day, c.latitude, parisWest);
                EXPECT_TRUE(answers) << where << " kind " << kind << " gave " << t - c.day;
                EXPECT_GE(t, c.day - 0.5) << where;
                EXPECT_LT(t, c.day + 1.5) << where;
            } catch (const E_NoRiseSet& e) {
                EXPECT_FALSE(answers) << where << " kind " << kind;
                EXPECT_STREQ(e.what(), "No rises or sets calculable");
            }
        }
    }
}

// Whatever the place near the poles, an answer lies within half a day of its UT day.
TEST(RiseTransitSet, AnAnswerNeverLiesFarFromItsDay) {
    for (const double day : {45369.0, 45557.0}) { // both equinoxes of 2024
        for (int step = 0; step <= 100; ++step) {
            const Extended latitude = (step % 2 ? -1 : 1) * (89.9L + step * 0.000999L);
            for (const TSolarEvent kind : {seRise, seSet, seTransit}) {
                try {
                    const TDateTime t = RiseTransitSet(kind, day, latitude, -2.333333L);
                    EXPECT_GE(t, day - 0.5) << double(latitude) << " " << kind;
                    EXPECT_LT(t, day + 1.5) << double(latitude) << " " << kind;
                } catch (const E_NoRiseSet&) {
                }
            }
        }
    }
}
