// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/vsop.h"

#include "astro/angles.h"
#include "astro/fpu.h"
#include "astro/vsop_tables.h"

namespace almanix {
namespace {

constexpr TSeriesTerm kNoTerm{0, 0, 0};

TSeriesTerm Term(const VsopSeries (&table)[VsopSeriesPerVariable], std::int32_t index,
                 std::int32_t series) {
    if (series < 0 || series >= VsopSeriesPerVariable)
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
    return SumVsopSeries(MillenniaSinceJ2000(), [this, accessor](std::int32_t i, std::int32_t k) {
        return (this->*accessor)(i, k);
    });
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

namespace {

// The Earth's series summed straight from the tables: the sums of TVSOPEarth's accessors, without
// a call for each term.
class TVSOPEarthTables final : public TVSOPEarth {
public:
    Extended RawLongitude() const { return Sum(kEarthL); }
    Extended RawLatitude() const { return Sum(kEarthB); }
    Extended RawRadius() const { return Sum(kEarthR); }

private:
    Extended Sum(const VsopSeries (&table)[VsopSeriesPerVariable]) const {
        return SumVsopSeries(MillenniaSinceJ2000(), [&table](std::int32_t i, std::int32_t k) {
            return Term(table, i, k);
        });
    }
};

} // namespace

void HeliocentricEarth(TDateTime t, Extended& L, Extended& B, Extended& R) {
    HeliocentricPosition<TVSOPEarthTables>(t, L, B, R);
}

VsopSeries EarthSeries(int variable, int series) {
    if (series < 0 || series >= VsopSeriesPerVariable)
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
