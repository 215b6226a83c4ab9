// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Earth's heliocentric position from the complete VSOP87D series.

#include <cstdint>

#include "astro/angles.h"
#include "astro/fpu.h"
#include "astro/types.h"

namespace almanix {

// One periodic term A * cos(B + C * tau): A times 1e8 (1e-8 rad or 1e-8 AU),
// B in radians, C in radians per Julian millennium.
struct TSeriesTerm {
    Extended A;
    Extended B;
    Extended C;
};

// TDateTime of 2000-01-01 00:00.
inline constexpr Extended Date2000 = 36526.0L;

// Each variable (L, B, R) has six series, of tau^0 to tau^5.
inline constexpr std::int32_t VsopSeriesPerVariable = 6;

// Sum of the six series of one variable at tau (Julian millennia since J2000.0), in radians or
// AU: term(i, k) is the i-th term of series k, all zero past its end, where each series stops.
template <class Term> Extended SumVsopSeries(Extended tau, Term term) {
    Extended S[VsopSeriesPerVariable];
    for (std::int32_t k = 0; k < VsopSeriesPerVariable; ++k) {
        Extended sum = 0;
        std::int32_t i = 0;
        Extended v;
        TSeriesTerm t;
        // The series ends with a term of no amplitude, whatever tau (a NaN tau makes v NaN).
        do {
            t = term(i, k);
            v = t.A * fpu::Cos(t.C * tau + t.B);
            sum = sum + v;
            i = i + 1;
        } while (v != 0 && t.A != 0);
        S[k] = sum;
    }
    return (((((S[5] * tau + S[4]) * tau + S[3]) * tau + S[2]) * tau + S[1]) * tau + S[0]) * 1e-8L;
}

// Evaluator of one body's series for one moment.
class TVSOP {
public:
    // Which of the three term tables SumSeries reads.
    using TTermAccessor = TSeriesTerm (TVSOP::*)(std::int32_t index, std::int32_t series) const;

    virtual ~TVSOP() = default;

    virtual TSeriesTerm LongitudeTerm(std::int32_t index, std::int32_t series) const = 0;
    virtual TSeriesTerm LatitudeTerm(std::int32_t index, std::int32_t series) const = 0;
    virtual TSeriesTerm RadiusTerm(std::int32_t index, std::int32_t series) const = 0;

    void SetMoment(TDateTime moment) { m_moment = moment; }
    // Julian millennia since J2000.0, in the moment's own time scale.
    Extended MillenniaSinceJ2000() const;
    // Sum of the six series of one variable, in radians or AU.
    Extended SumSeries(TTermAccessor accessor) const;
    // Longitude L, radians, not reduced.
    Extended RawLongitude() const;
    // Latitude B, radians.
    Extended RawLatitude() const;
    // Radius vector R, AU.
    Extended RawRadius() const;
    // L and B (radians) from the dynamical ecliptic to FK5.
    void CorrectToFK5(Extended& L, Extended& B) const;

protected:
    TDateTime m_moment = 0;
};

// The Earth's series; an all-zero term past the end of each series.
class TVSOPEarth : public TVSOP {
public:
    TSeriesTerm LongitudeTerm(std::int32_t index, std::int32_t series) const override;
    TSeriesTerm LatitudeTerm(std::int32_t index, std::int32_t series) const override;
    TSeriesTerm RadiusTerm(std::int32_t index, std::int32_t series) const override;
};

// Heliocentric L (degrees, [0, 360)), B (degrees), R (AU) of the body of evaluator type
// Evaluator at moment t.
template <class Evaluator>
void HeliocentricPosition(TDateTime t, Extended& L, Extended& B, Extended& R) {
    Evaluator evaluator; // released on every path out
    evaluator.SetMoment(t);
    R = evaluator.RawRadius();
    L = evaluator.RawLongitude();
    B = evaluator.RawLatitude();
    evaluator.CorrectToFK5(L, B);
    L = Normalize360(RadToDeg(L));
    B = RadToDeg(B);
}

// Heliocentric L (degrees, [0, 360)), B (degrees), R (AU) of the Earth at moment t.
void HeliocentricEarth(TDateTime t, Extended& L, Extended& B, Extended& R);

// The tables, by variable (0 = L, 1 = B, 2 = R) and series; for tests and benchmarks.
struct VsopSeries {
    const TSeriesTerm* terms;
    std::int32_t count;
};
VsopSeries EarthSeries(int variable, int series);

} // namespace almanix
