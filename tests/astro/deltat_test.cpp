// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "astro/calendar.h"
#include "astro/deltat.h"
#include "support/longdoublenear.h"

using namespace almanix;

TEST(DeltaT, EspenakMeeusValuesAndJoins) {
    // Each piece's value at its own epoch.
    EXPECT_NEAR_L(DeltaTOfYear(1900), -2.79L, 1e-9L);
    EXPECT_NEAR_L(DeltaTOfYear(1920), 21.20L, 1e-9L);
    EXPECT_NEAR_L(DeltaTOfYear(1950), 29.07L, 1e-9L);
    EXPECT_NEAR_L(DeltaTOfYear(1975), 45.45L, 1e-9L);
    EXPECT_NEAR_L(DeltaTOfYear(2000), 63.86L, 1e-9L);
    EXPECT_NEAR_L(DeltaTOfYear(2024.5L), 62.92L + 0.32217L * 24.5L + 0.005589L * 24.5L * 24.5L,
                  1e-9L);
    // The parabola outside 1900-2150, joined exactly at 2150.
    EXPECT_NEAR_L(DeltaTOfYear(2150), -20 + 32 * 3.3L * 3.3L, 1e-9L);
    EXPECT_NEAR_L(DeltaTOfYear(1850), -20 + 32 * 0.3L * 0.3L, 1e-9L);
    // The pieces meet within a second at every join inside 1900-2150.
    for (Extended y : {1920.0L, 1941.0L, 1961.0L, 1986.0L, 2005.0L, 2050.0L, 2150.0L})
        EXPECT_NEAR_L(DeltaTOfYear(y - 1e-9L), DeltaTOfYear(y), 1.0L) << double(y);
}

TEST(DeltaT, DecimalYearAndTimeScales) {
    EXPECT_EQ(DecimalYear(EncodeCalendarDate(2000, 1, 1)), 2000);
    EXPECT_NEAR_L(DecimalYear(EncodeCalendarDate(1900, 7, 2)), 1900 + 182.0L / 365, 1e-12L);
    EXPECT_NEAR_L(DecimalYear(EncodeCalendarDate(2024, 12, 31) + 0.5), 2024 + 365.5L / 366, 1e-12L);
    const TDateTime ut = 45464.5; // 2024-06-21 12:00
    EXPECT_NEAR_L(DeltaT(ut), DeltaTOfYear(2024 + 172.5L / 366), 1e-9L);
    const TDateTime tt = UniversalToDynamical(ut);
    EXPECT_NEAR((tt - ut) * 86400, 74.0, 0.5);
    EXPECT_NEAR((DynamicalToUniversal(tt) - ut) * 86400, 0, 1e-5);
    // Far outside the calendar's years the mean year carries on.
    EXPECT_GT(DeltaT(-1e6), 10000);
}
