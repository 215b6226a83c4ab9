// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar/lunarposition.h"

#include <cstddef>
#include <cstdlib>

#include "astro/angles.h"
#include "astro/calendar.h"

namespace almanix {

namespace {

// c[0] + c[1] T + c[2] T^2 + ... by Horner's rule, from the highest power down.
template <std::size_t N> Extended Horner(Extended T, const Extended (&c)[N]) {
    Extended p = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;)
        p = p * T + c[i];
    return p;
}

// Polynomial coefficients, degrees; a divisor is held as its reciprocal.
constexpr Extended kLp[] = {218.3164591L, 481267.88134236L, -0.0013268L, 1.0L / 538841.0L,
                            -(1.0L / 65194000.0L)};
constexpr Extended kD[] = {297.8502042L, 445267.1115168L, -0.00163L, 1.0L / 545868.0L,
                           -(1.0L / 113065000.0L)};
constexpr Extended kM[] = {357.5291092L, 35999.0502909L, -0.0001536L, 1.0L / 24490000.0L};
constexpr Extended kMp[] = {134.9634114L, 477198.8676313L, 0.008997L, 1.0L / 69699.0L,
                            -(1.0L / 14712000.0L)};
constexpr Extended kF[] = {93.2720993L, 483202.0175273L, -0.0034029L, -(1.0L / 3526000.0L),
                           1.0L / 863310000.0L};
constexpr Extended kE[] = {1.0L, -0.002516L, -0.0000074L};

// The argument of one row, added from left to right.
Extended RowArgument(const TLunarArguments& row, const TLunarTerms& m) {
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

TLunarTerms LunarTerms(TDateTime date) {
    const Extended jd = DateTimeToJD(date);
    const Extended T = (jd - 2451545.0L) / 36525.0L;
    TLunarTerms m{};
    m.T = T;
    m.E = Horner(T, kE);
    m.Lp = Horner(T, kLp);
    m.D = Horner(T, kD);
    m.M = Horner(T, kM);
    m.Mp = Horner(T, kMp);
    m.F = Horner(T, kF);
    const Extended A1 = Horner(T, {119.75L, 131.849L});
    const Extended A2 = Horner(T, {53.09L, 479264.290L});
    const Extended A3 = Horner(T, {313.45L, 481266.484L});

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

    m.SumL = sumL;
    m.SumB = sumB;
    m.SumR = sumR;
    return m;
}

void LunarEclipticPosition(TCelestialPosition& position, TDateTime date) {
    const TLunarTerms m = LunarTerms(date);
    position.EclipticLongitude = m.SumL / 1000000.0L + m.Lp;
    position.EclipticLatitude = m.SumB / 1000000.0L;
    position.Distance = m.SumR / 1000.0L + 385000.56L;
}

void LunarPosition(TCelestialPosition& position, TDateTime date) {
    LunarEclipticPosition(position, date);
    EclipticToEquatorial(position, date);
}

} // namespace almanix
