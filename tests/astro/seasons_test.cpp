// SPDX-License-Identifier: GPL-3.0-or-later
// Equinoxes and solstices against Astronomy Engine (tests/reference/sky_reference.tsv).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astro/deltat.h"
#include "astro/seasons.h"
#include "astro/solar.h"
#include "support/sky_reference.h"

using namespace almanix;
using almanix::testing::SkyReference;

TEST(Seasons, AgreeWithTheReferenceWithinAMinute) {
    const auto rows = SkyReference("seasons");
    ASSERT_GE(rows.size(), 10u);
    double worst = 0;
    for (const auto& row : rows) {
        const Seasons s = SeasonsOfYear(static_cast<int>(row.Number(3)));
        const TDateTime ours[4] = {s.marchEquinox, s.juneSolstice, s.septemberEquinox,
                                   s.decemberSolstice};
        for (int i = 0; i < 4; ++i) {
            const double error = std::fabs(ours[i] - row.Number(4 + std::size_t(i))) * 86400;
            EXPECT_LT(error, 60.0) << row.Where() << " season " << i;
            worst = std::max(worst, error);
        }
    }
    std::printf("seasons: worst %.2f s\n", worst);
}

TEST(Seasons, TheSunStandsAtTheLongitudeAtTT) {
    const Seasons s = SeasonsOfYear(2024);
    // 2024-06-20 20:51 UT (known to the minute).
    EXPECT_NEAR((s.juneSolstice - 45463) * 24 * 60, 20 * 60 + 51, 1.0);
    TCelestialPosition sun;
    SolarPosition(sun, UniversalToDynamical(s.septemberEquinox));
    EXPECT_NEAR(double(sun.EclipticLongitude), 180, 1e-5);
    const TDateTime again = SolarLongitudeInstant(270, s.decemberSolstice + 3);
    EXPECT_NEAR((again - s.decemberSolstice) * 86400, 0, 0.5);
}
