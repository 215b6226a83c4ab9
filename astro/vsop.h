// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Earth's heliocentric position from the complete VSOP87D series.

#include <cstdint>

#include "astro/angles.h"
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
