#include "lunar/lunarposition.h"

#include <cstdlib>

#include "astro/angles.h"
#include "astro/calendar.h"

namespace almanix {

namespace {

// Mean arguments of the theory, degrees, unreduced.
struct TMeanArguments {
    Extended Lp; // the moon's mean longitude L'
    Extended D;  // mean elongation
    Extended M;  // the sun's mean anomaly
    Extended Mp; // the moon's mean anomaly M'
    Extended F;  // argument of latitude
    Extended E;  // eccentricity factor of the earth's orbit
};

TMeanArguments MeanArguments(Extended T) {
    TMeanArguments m;
    m.Lp =
        (((-(1.0L / 65194000.0L) * T + 1.0L / 538841.0L) * T - 0.0013268L) * T + 481267.88134236L) *
            T +
        218.3164591L;
    m.D = (((-(1.0L / 113065000.0L) * T + 1.0L / 545868.0L) * T - 0.00163L) * T + 445267.1115168L) *
              T +
          297.8502042L;
    m.M = ((1.0L / 24490000.0L * T - 0.0001536L) * T + 35999.0502909L) * T + 357.5291092L;
    m.Mp = (((-(1.0L / 14712000.0L) * T + 1.0L / 69699.0L) * T + 0.008997L) * T + 477198.8676313L) *
               T +
           134.9634114L;
    m.F = (((1.0L / 863310000.0L * T - 1.0L / 3526000.0L) * T - 0.0034029L) * T + 483202.0175273L) *
              T +
          93.2720993L;
    m.E = (-0.0000074L * T - 0.002516L) * T + 1.0L;
    return m;
}

// The argument of one row, added from left to right.
Extended RowArgument(const TLunarArguments& row, const TMeanArguments& m) {
    return row.D * m.D + row.M * m.M + row.Mp * m.Mp + row.F * m.F;
}

// A term's value times E once for |multiplier of M| = 1 and twice for 2.
Extended Eccentric(Extended term, std::int8_t mMultiplier, Extended E) {
    switch (std::abs(mMultiplier)) {
    case 1:
        return term * E;
    case 2:
        return (term * E) * E;
    default:
        return term;
    }
}

} // namespace

void LunarPosition(TCelestialPosition& position, TDateTime date) {
    const Extended jd = DateTimeToJD(date);
    const Extended T = (jd - 2451545.0L) / 36525.0L;
    const TMeanArguments m = MeanArguments(T);
    const Extended A1 = 131.849L * T + 119.75L;
    const Extended A2 = 479264.290L * T + 53.09L;
    const Extended A3 = 481266.484L * T + 313.45L;

    Extended sumR = 0;
    for (int i = 0; i < LunarTermCount; ++i) {
        const TLunarArguments& row = LongitudeDistanceArguments[i];
        sumR += Eccentric(CosDeg(RowArgument(row, m)) * DistanceCoefficients[i], row.M, m.E);
    }

    Extended sumL = 0;
    for (int i = 0; i < LunarTermCount; ++i) {
        const TLunarArguments& row = LongitudeDistanceArguments[i];
        sumL += Eccentric(SinDeg(RowArgument(row, m)) * LongitudeCoefficients[i], row.M, m.E);
    }
    sumL += 3958 * SinDeg(A1);
    sumL += 1962 * SinDeg(m.Lp - m.F);
    sumL += 318 * SinDeg(A2);

    Extended sumB = 0;
    for (int i = 0; i < LunarTermCount; ++i) {
        const TLunarArguments& row = LatitudeArguments[i];
        sumB += Eccentric(SinDeg(RowArgument(row, m)) * LatitudeCoefficients[i], row.M, m.E);
    }
    sumB -= 2235 * SinDeg(m.Lp);
    sumB += 382 * SinDeg(A3);
    sumB += 175 * SinDeg(A1 - m.F);
    sumB += 175 * SinDeg(A1 + m.F);
    sumB += 127 * SinDeg(m.Lp - m.Mp);
    sumB -= 115 * SinDeg(m.Lp + m.Mp);

    position.EclipticLongitude = sumL / 1000000.0L + m.Lp;
    position.EclipticLatitude = sumB / 1000000.0L;
    position.Distance = sumR / 1000.0L + 385000.56L;
    EclipticToEquatorial(position, date);
}

} // namespace almanix
