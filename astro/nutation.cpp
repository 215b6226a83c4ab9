// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/nutation_table.h"
#include "astro/solar.h"

namespace almanix {

void NutationAndObliquity(TDateTime date, Extended& dpsi, Extended& eps) {
    const Extended JD = DateTimeToJD(date);
    const Extended T = (JD - 2451545) / 36525;

    const Extended D =
        Normalize360(((T / 189474 - 0.0019142L) * T + 445267.11148L) * T + 297.85036L);
    const Extended M =
        Normalize360(((-T / 300000 - 0.0001603L) * T + 35999.05034L) * T + 357.52772L);
    const Extended Mp =
        Normalize360(((T / 56250 + 0.0086972L) * T + 477198.867398L) * T + 134.96298L);
    const Extended F =
        Normalize360(((T / 327270 - 0.0036825L) * T + 483202.017538L) * T + 93.27191L);
    const Extended Omega =
        Normalize360(((T / 450000 + 0.0020708L) * T - 1934.136261L) * T + 125.04452L);

    Extended sumPsi = 0;
    Extended sumEps = 0;
    for (int r = 0; r < kNutationRows; ++r) {
        const std::int8_t* k = kNutationArguments[r];
        const Extended argument = k[0] * D + k[1] * M + k[2] * Mp + k[3] * F + k[4] * Omega;
        sumPsi +=
            SinDeg(argument) * (kNutationLongitude[r][0] + 0.1L * kNutationLongitude[r][1] * T);
        sumEps +=
            CosDeg(argument) * (kNutationObliquity[r][0] + 0.1L * kNutationObliquity[r][1] * T);
    }

    dpsi = sumPsi * 0.0001L / 3600;
    const Extended eps0 = 84381.448L - 46.815L * T - 0.00059L * T * T + 0.001813L * T * T * T;
    const Extended deps = sumEps * 0.0001L;
    eps = (eps0 + deps) / 3600;
}

Extended ApparentSiderealTime(TDateTime date) {
    const Extended JD = DateTimeToJD(date);
    const Extended T = (JD - 2451545) / 36525;
    const Extended theta0 =
        280.46061837L + 360.98564736629L * (JD - 2451545) + T * T * (0.000387933L - T / 38710000);
    Extended dpsi;
    Extended eps;
    NutationAndObliquity(date, dpsi, eps);
    return Normalize360(theta0 + dpsi * CosDeg(eps));
}

} // namespace almanix
