// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/vsop.h"

#include "astro/angles.h"
#include "astro/fpu.h"
#include "astro/vsop_tables.h"

namespace almanix {
namespace {

constexpr TSeriesTerm kNoTerm{0, 0, 0};
constexpr int kSeriesPerVariable = 6;

TSeriesTerm Term(const VsopSeries (&table)[6], std::int32_t index, std::int32_t series) {
    if (series < 0 || series >= kSeriesPerVariable)
        return kNoTerm;
    const VsopSeries& s = table[series];
    if (index < 0 || index >= s.count)
        return kNoTerm;
    return s.terms[index];
}

} // namespace

Extended TVSOP::MillenniaSinceJ2000() const {
    return ((m_moment - Date2000) - 0.5L) / 365250;
}

Extended TVSOP::SumSeries(TTermAccessor accessor) const {
    const Extended tau = MillenniaSinceJ2000();
    Extended S[kSeriesPerVariable];
    for (std::int32_t k = 0; k < kSeriesPerVariable; ++k) {
        Extended sum = 0;
        std::int32_t i = 0;
        Extended v;
        TSeriesTerm t;
        // The series ends with a term of no amplitude, whatever tau (a NaN tau makes v NaN).
        do {
            t = (this->*accessor)(i, k);
            v = t.A * fpu::Cos(t.C * tau + t.B);
            sum = sum + v;
            i = i + 1;
        } while (v != 0 && t.A != 0);
        S[k] = sum;
    }
    return (((((S[5] * tau + S[4]) * tau + S[3]) * tau + S[2]) * tau + S[1]) * tau + S[0]) * 1e-8L;
}

Extended TVSOP::RawLongitude() const {
    return SumSeries(&TVSOP::LongitudeTerm);
}

Extended TVSOP::RawLatitude() const {
    return SumSeries(&TVSOP::LatitudeTerm);
}

Extended TVSOP::RawRadius() const {
    return SumSeries(&TVSOP::RadiusTerm);
}

void TVSOP::CorrectToFK5(Extended& L, Extended& B) const {
    const Extended T = 10 * MillenniaSinceJ2000();
    const Extended lambda = L + DegToRad(-1.397L - 0.00031L * T) * T;
    const Extended c = fpu::Cos(lambda);
    const Extended s = fpu::Sin(lambda);
    const Extended dL =
        -DegToRad(0.09033L / 3600) + DegToRad(0.03916L / 3600) * (c + s) * TanRad(B);
    const Extended dB = DegToRad(0.03916L / 3600) * (c - s);
    L = L + dL;
    B = B + dB;
}

TSeriesTerm TVSOPEarth::LongitudeTerm(std::int32_t index, std::int32_t series) const {
    return Term(kEarthL, index, series);
}

TSeriesTerm TVSOPEarth::LatitudeTerm(std::int32_t index, std::int32_t series) const {
    return Term(kEarthB, index, series);
}

TSeriesTerm TVSOPEarth::RadiusTerm(std::int32_t index, std::int32_t series) const {
    return Term(kEarthR, index, series);
}

void HeliocentricEarth(TDateTime t, Extended& L, Extended& B, Extended& R) {
    HeliocentricPosition<TVSOPEarth>(t, L, B, R);
}

VsopSeries EarthSeries(int variable, int series) {
    if (series < 0 || series >= kSeriesPerVariable)
        return {nullptr, 0};
    switch (variable) {
    case 0:
        return kEarthL[series];
    case 1:
        return kEarthB[series];
    case 2:
        return kEarthR[series];
    default:
        return {nullptr, 0};
    }
}

} // namespace almanix
