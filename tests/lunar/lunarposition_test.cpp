// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include <gtest/gtest.h>

#include "astro/angles.h"
#include "lunar/lunarposition.h"
#include "support/longdoublenear.h"

namespace almanix {
namespace {

// The tables are the book's, in its order and storage form.
TEST(LunarTables, HoldTheBooksRowsAndSums) {
    static_assert(std::is_same_v<decltype(TLunarArguments::D), std::int8_t>);
    static_assert(sizeof(TLunarArguments) == 4);
    static_assert(
        std::is_same_v<std::remove_extent_t<decltype(LatitudeCoefficients)>, const std::int32_t>);

    const TLunarArguments& a0 = LongitudeDistanceArguments[0];
    EXPECT_EQ((std::array{a0.D, a0.M, a0.Mp, a0.F}), (std::array<std::int8_t, 4>{0, 0, 1, 0}));
    EXPECT_EQ(LongitudeCoefficients[0], 6288774);
    EXPECT_EQ(DistanceCoefficients[0], -20905355);
    const TLunarArguments& a59 = LongitudeDistanceArguments[59];
    EXPECT_EQ((std::array{a59.D, a59.M, a59.Mp, a59.F}),
              (std::array<std::int8_t, 4>{2, 0, -1, -2}));
    EXPECT_EQ(LongitudeCoefficients[59], 0);
    EXPECT_EQ(DistanceCoefficients[59], 8752);
    const TLunarArguments& b59 = LatitudeArguments[59];
    EXPECT_EQ((std::array{b59.D, b59.M, b59.Mp, b59.F}), (std::array<std::int8_t, 4>{2, -2, 0, 1}));
    EXPECT_EQ(LatitudeCoefficients[0], 5128122);
    EXPECT_EQ(LatitudeCoefficients[59], 107);

    long sumL = 0, sumR = 0, sumB = 0;
    int zeroDistance = 0;
    for (int i = 0; i < LunarTermCount; ++i) {
        sumL += LongitudeCoefficients[i];
        sumR += DistanceCoefficients[i];
        sumB += LatitudeCoefficients[i];
        zeroDistance += DistanceCoefficients[i] == 0;
        EXPECT_LE(std::abs(LongitudeDistanceArguments[i].M), 2);
        EXPECT_LE(std::abs(LatitudeArguments[i].M), 2);
    }
    EXPECT_EQ(sumL, 8279751);
    EXPECT_EQ(sumR, -28257908);
    EXPECT_EQ(sumB, 6044003);
    EXPECT_EQ(zeroDistance, 14);
}

// Meeus' example 47.a. Tolerances are half a unit of the last digit printed.
TEST(LunarPosition, April1992) {
    const TDateTime date = 33706.0; // 1992-04-12 00:00
    const TLunarTerms t = LunarTerms(date);
    EXPECT_NEAR_L(t.T, -0.077221081451L, 5e-13);
    EXPECT_NEAR_L(t.E, 1.000194244L, 5e-10);
    EXPECT_NEAR_L(Normalize360(t.Lp), 134.290186L, 5e-7);
    EXPECT_NEAR_L(Normalize360(t.D), 113.842309L, 5e-7);
    EXPECT_NEAR_L(Normalize360(t.M), 97.643514L, 5e-7);
    EXPECT_NEAR_L(Normalize360(t.Mp), 5.150839L, 5e-7);
    EXPECT_NEAR_L(Normalize360(t.F), 219.889726L, 5e-7);
    // The sums show the eccentricity factor: applying it once too often or too rarely on the
    // rows with M multiplier 2 moves them by more than these tolerances.
    EXPECT_NEAR_L(t.SumL, -1127526.4L, 0.05);
    EXPECT_NEAR_L(t.SumB, -3229126.8L, 0.05);
    EXPECT_NEAR_L(t.SumR, -16590875.5L, 0.05);

    TCelestialPosition geometric{};
    LunarEclipticPosition(geometric, date);
    EXPECT_NEAR_L(geometric.EclipticLongitude, -36946.83734L, 5e-6); // not reduced
    EXPECT_NEAR_L(geometric.EclipticLatitude, -3.2291268L, 5e-8);
    EXPECT_NEAR_L(geometric.Distance, 368409.68L, 5e-3);

    TCelestialPosition p{};
    LunarPosition(p, date);
    EXPECT_NEAR_L(p.EclipticLongitude, 133.16727L, 5e-6);
    EXPECT_NEAR_L(p.EclipticLatitude, -3.22913L, 5e-6);
    EXPECT_NEAR_L(p.Distance, 368409.68L, 5e-3);
    EXPECT_NEAR_L(p.RightAscension, 134.68847L, 5e-6);
    EXPECT_NEAR_L(p.Declination, 13.7683649L, 1e-5);
}

TEST(LunarPosition, J2000) {
    const TDateTime date = 36526.5; // 2000-01-01 12:00
    const TLunarTerms t = LunarTerms(date);
    EXPECT_EQ(t.T, 0);
    EXPECT_EQ(t.E, 1);
    EXPECT_EQ(t.Lp, 218.3164591L);
    EXPECT_EQ(t.F, 93.2720993L);

    TCelestialPosition geometric{};
    LunarEclipticPosition(geometric, date);
    EXPECT_NEAR_L(geometric.EclipticLongitude, 223.31872L, 5e-6);
    EXPECT_NEAR_L(geometric.EclipticLatitude, 5.17128L, 5e-6);
    EXPECT_NEAR_L(geometric.Distance, 402444.82L, 5e-3);

    TCelestialPosition p{};
    LunarPosition(p, date);
    EXPECT_NEAR_L(p.EclipticLongitude, 223.31485L, 5e-6);
    EXPECT_NEAR_L(p.RightAscension, 222.44371L, 5e-6);
    EXPECT_NEAR_L(p.Declination, -10.89752L, 5e-6);
}

// A century away the arguments run into millions of degrees and are passed on unreduced;
// the place stays sound and repeatable.
TEST(LunarPosition, FarDatesStayInRange) {
    for (const TDateTime date : {-36500.0, 0.0, 73000.25, 109500.5}) {
        TCelestialPosition p{}, again{};
        LunarPosition(p, date);
        LunarPosition(again, date);
        EXPECT_GE(p.EclipticLongitude, 0);
        EXPECT_LT(p.EclipticLongitude, 360);
        EXPECT_LT(std::abs(p.EclipticLatitude), 5.4);
        EXPECT_GT(p.Distance, 356000);
        EXPECT_LT(p.Distance, 407000);
        EXPECT_EQ(p.EclipticLongitude, again.EclipticLongitude);
        EXPECT_EQ(p.Declination, again.Declination);
    }
}

} // namespace
} // namespace almanix
