// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "astro/angles.h"
#include "astro/solar.h"
#include "support/longdoublenear.h"

using namespace almanix;

TEST(Nutation, April1987) {
    Extended dpsi, eps;
    NutationAndObliquity(31877, dpsi, eps);
    EXPECT_NEAR_L(dpsi * 3600, -3.791L, 0.0005L);
    EXPECT_NEAR_L(eps, 23.4435692L, 1e-7L);
    const Extended eps0 = 84381.448L - 46.815L * ((2446895.5L - 2451545) / 36525); // leading terms
    EXPECT_NEAR_L(eps * 3600 - eps0, 9.442L, 0.001L);
    EXPECT_NEAR_L(ApparentSiderealTime(31877), 197.692229L, 1e-6L);
}

TEST(Nutation, J2000ObliquityAndSiderealTime) {
    Extended dpsi, eps;
    NutationAndObliquity(36526.5, dpsi, eps);
    EXPECT_NEAR_L(dpsi * 3600, -13.92L, 0.005L);
    // Mean obliquity 23.4392911 plus the nutation in obliquity.
    EXPECT_NEAR_L(ApparentSiderealTime(36526.5) - dpsi * CosDeg(eps), 280.46061837L, 1e-9L);
}

TEST(EclipticToEquatorial, KeepsTheArcTangentRangeAndReducesTheLongitude) {
    TCelestialPosition p{300, 0, 0, 0, 0};
    EclipticToEquatorial(p, 36526.5);
    EXPECT_NEAR_L(p.EclipticLongitude, 299.99613L, 1e-5L);
    EXPECT_NEAR_L(p.RightAscension, -57.823L, 1e-3L);
    EXPECT_NEAR_L(p.Declination, -20.150L, 1e-3L);

    // Longitude passing 360 once the nutation is added (delta psi is positive in April 1992).
    Extended dpsi, eps;
    const double date = 33706;
    NutationAndObliquity(date, dpsi, eps);
    ASSERT_GT(dpsi, 0);
    TCelestialPosition q{360 - dpsi / 2, 0, 0, 0, 0};
    EclipticToEquatorial(q, date);
    EXPECT_NEAR_L(q.EclipticLongitude, dpsi / 2, 1e-12L);
}

TEST(SolarPosition, October1992AndJ2000) {
    const struct {
        double date;
        Extended lon, lat, dist, ra, dec;
    } cases[] = {
        {33890, 199.905961L, 0.000194L, 149240108.7L, 198.378093L, -7.783813L},
        {36526.5, 280.368138L, 0.000253L, 147103725.7L, -78.722461L, -23.032476L},
    };
    for (const auto& c : cases) {
        TCelestialPosition p{};
        SolarPosition(p, c.date);
        EXPECT_NEAR_L(p.EclipticLongitude, c.lon, 1e-6L) << c.date;
        EXPECT_NEAR_L(p.EclipticLatitude, c.lat, 1e-6L) << c.date;
        EXPECT_NEAR_L(p.Distance, c.dist, 0.1L) << c.date;
        EXPECT_NEAR_L(p.RightAscension, c.ra, 1e-6L) << c.date;
        EXPECT_NEAR_L(p.Declination, c.dec, 1e-6L) << c.date;
    }
}

TEST(SolarPosition, RightAscensionJumpsAtTheDecemberSolstice) {
    TCelestialPosition before{}, after{};
    SolarPosition(before, 45646); // 2024-12-20
    SolarPosition(after, 45648);  // 2024-12-22
    EXPECT_NEAR_L(before.RightAscension, 268.458L, 1e-3L);
    EXPECT_NEAR_L(after.RightAscension, -89.323L, 1e-3L);
}
