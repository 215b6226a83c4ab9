// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astro/angles.h"
#include "support/longdoublenear.h"

using namespace almanix;

TEST(Normalize360, ReducesToOneTurnWithHalvesToEven) {
    const struct {
        Extended in, out;
    } cases[] = {{360, 0}, {-360, 0},  {180, 180},       {-180, 180}, {540, 180},
                 {725, 5}, {-10, 350}, {359.5L, 359.5L}, {0, 0},      {1e7L + 0.25L, 280.25L}};
    for (const auto& c : cases)
        EXPECT_EQ(Normalize360(c.in), c.out) << static_cast<double>(c.in);
}

TEST(Normalize360, ValueJustBelowWholeTurnsGivesExactly360) {
    const Extended x = std::nextafter(static_cast<Extended>(-720), static_cast<Extended>(0));
    // x - 360 * (-2) is a tiny positive number: no turn added.
    EXPECT_GE(Normalize360(x), 0);
    const Extended below = -std::numeric_limits<Extended>::denorm_min();
    EXPECT_EQ(Normalize360(below), 360);
}

// Infinities and NaN come back as NaN, at once; turns beyond a 64-bit count are still reduced.
TEST(Normalize360, EndsForAnyInput) {
    constexpr Extended inf = std::numeric_limits<Extended>::infinity();
    for (const Extended x : {inf, -inf, std::numeric_limits<Extended>::quiet_NaN()})
        EXPECT_TRUE(std::isnan(Normalize360(x))) << static_cast<double>(x);
    const struct {
        Extended in, out;
    } huge[] = {{360 * 0x1p60L + 96, 96},
                {-(360 * 0x1p60L) - 96, 264},
                {0x1p70L, std::fmod(0x1p70L, Extended{360})},
                {-0x1p70L, 360 - std::fmod(0x1p70L, Extended{360})},
                {std::numeric_limits<Extended>::max(),
                 std::fmod(std::numeric_limits<Extended>::max(), Extended{360})}};
    for (const auto& c : huge)
        EXPECT_EQ(Normalize360(c.in), c.out) << static_cast<double>(c.in);
    EXPECT_TRUE(std::isnan(Wrap180(-inf)));
    EXPECT_TRUE(std::isnan(SinDeg(inf)));
}

TEST(Trigonometry, DegreeFunctionsReduceBeforeConverting) {
    EXPECT_EQ(SinDeg(390), SinDeg(30));
    EXPECT_EQ(CosDeg(-300), CosDeg(60));
    EXPECT_NEAR_L(SinDeg(30), 0.5L, 1e-18L);
    EXPECT_NEAR_L(TanDeg(45), 1, 1e-18L);
}

TEST(Trigonometry, InverseFunctionsAnswerInTheirOwnRanges) {
    const Extended eps = 1e-15L;
    EXPECT_NEAR_L(ArcTan2Deg(1, -1), 135, eps);
    EXPECT_NEAR_L(ArcTan2Deg(-1, -1), 225, eps);
    EXPECT_NEAR_L(ArcTan2Deg(0, -1), 180, eps);
    EXPECT_NEAR_L(ArcTan2Deg(-1, 1), -45, eps);
    EXPECT_EQ(ArcTan2Deg(0, 1), 0);
    EXPECT_NEAR_L(ArcTanDeg(1), 45, eps);
    EXPECT_NEAR_L(ArcCosDeg(0), 90, eps);
    EXPECT_NEAR_L(ArcSinDeg(0.5L), 30, eps);
    EXPECT_NEAR_L(ArcTan2Rad(-1, -1), 5 * Pi / 4, eps);
}

TEST(Trigonometry, SingularPointsGiveTheLimits) {
    EXPECT_EQ(ArcTan2Deg(1, 0), 90);
    EXPECT_EQ(ArcTan2Deg(-2, 0), -90);
    EXPECT_EQ(ArcTan2Deg(0, 0), 0);
    EXPECT_EQ(ArcTan2Rad(1, 0), HalfPi);
    EXPECT_EQ(ArcSinDeg(1), 90);
    EXPECT_EQ(ArcSinDeg(-1), -90);
    EXPECT_EQ(ArcCosDeg(1), 0);
    EXPECT_EQ(ArcCosDeg(-1), 180);
    EXPECT_EQ(ArcCosRad(-1), Pi);
    EXPECT_FALSE(std::isnan(ArcSinRad(1.0000001L)));
}

TEST(Trigonometry, ConversionsKeepTheirOrderOfOperations) {
    EXPECT_EQ(DegToRad(90), 90 / 180.0L * Pi);
    EXPECT_EQ(RadToDeg(1), 180 / Pi);
    EXPECT_EQ(Pi, 3.14159265358979323851L);
}
