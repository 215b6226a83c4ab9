// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astro/vsop.h"
#include "support/longdoublenear.h"

using namespace almanix;

TEST(VsopTables, HoldTheCompleteSeriesAndTheirCheckRows) {
    const int counts[3][6] = {
        {559, 341, 142, 22, 11, 5}, {184, 99, 49, 11, 5, 0}, {526, 292, 139, 27, 10, 3}};
    int total = 0;
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < 6; ++k) {
            const VsopSeries s = EarthSeries(v, k);
            EXPECT_EQ(s.count, counts[v][k]) << v << " " << k;
            for (int i = 0; i < s.count; ++i)
                EXPECT_GT(s.terms[i].A, 0) << v << " " << k << " " << i;
            total += s.count;
        }
    EXPECT_EQ(total, 2425);

    const TVSOPEarth earth;
    const TSeriesTerm L01 = earth.LongitudeTerm(1, 0);
    EXPECT_EQ(earth.LongitudeTerm(0, 0).A, 175347045.673L);
    EXPECT_EQ(L01.A, 3341656.456L);
    EXPECT_EQ(L01.B, 4.66925680417L);
    EXPECT_EQ(L01.C, 6283.0758499914L);
    EXPECT_EQ(earth.LongitudeTerm(0, 1).A, 628331966747.491L);
    EXPECT_EQ(earth.LatitudeTerm(0, 0).A, 279.62L);
    EXPECT_EQ(earth.LatitudeTerm(0, 0).C, 84334.66158130829L);
    EXPECT_EQ(earth.RadiusTerm(0, 0).A, 100013988.799L);
    EXPECT_EQ(earth.RadiusTerm(1, 0).B, 3.09846350771L);
}

TEST(VsopTables, AnswerAnEmptyTermOutsideTheSeries) {
    const TVSOPEarth earth;
    for (const auto& [index, series] : {std::pair{559, 0}, {-1, 0}, {0, 6}, {0, -1}}) {
        const TSeriesTerm t = earth.LongitudeTerm(index, series);
        EXPECT_TRUE(t.A == 0 && t.B == 0 && t.C == 0) << index << " " << series;
    }
    const TSeriesTerm b5 = earth.LatitudeTerm(0, 5);
    EXPECT_TRUE(b5.A == 0 && b5.B == 0 && b5.C == 0);
}

namespace {

// Counts the terms fetched, end markers included.
class CountingEarth : public TVSOPEarth {
public:
    int calls() const { return m_calls; }
    TSeriesTerm LongitudeTerm(std::int32_t i, std::int32_t k) const override {
        ++m_calls;
        return TVSOPEarth::LongitudeTerm(i, k);
    }
    TSeriesTerm LatitudeTerm(std::int32_t i, std::int32_t k) const override {
        ++m_calls;
        return TVSOPEarth::LatitudeTerm(i, k);
    }
    TSeriesTerm RadiusTerm(std::int32_t i, std::int32_t k) const override {
        ++m_calls;
        return TVSOPEarth::RadiusTerm(i, k);
    }

private:
    mutable int m_calls = 0;
};

} // namespace

TEST(VsopSeries, SumsEveryTermAndOneEndMarkerPerSeries) {
    CountingEarth earth;
    earth.SetMoment(36526.5);
    earth.RawRadius();
    earth.RawLongitude();
    earth.RawLatitude();
    EXPECT_EQ(earth.calls(), 2443);
}

// The program sums the tables straight, without the evaluator's call for each term: the same
// values to the last bit, from 1583 to 9999.
TEST(VsopSeries, TheTablesSummedStraightGiveTheEvaluatorsValues) {
    for (TDateTime t = -115859.3; t < 2958465; t += 9731.17) {
        Extended L, B, R, l, b, r;
        HeliocentricEarth(t, L, B, R);
        HeliocentricPosition<TVSOPEarth>(t, l, b, r);
        EXPECT_EQ(L, l) << t;
        EXPECT_EQ(B, b) << t;
        EXPECT_EQ(R, r) << t;
    }
}

TEST(VsopSeries, RawValuesAtJ2000AndInOctober1992) {
    TVSOPEarth earth;
    earth.SetMoment(36526.5);
    EXPECT_EQ(earth.MillenniaSinceJ2000(), 0);
    EXPECT_NEAR_L(earth.RawLongitude(), 1.7519238681L, 1e-10L);
    EXPECT_NEAR_L(earth.RawLatitude(), -3.96557e-6L, 1e-11L);
    EXPECT_NEAR_L(earth.RawRadius(), 0.9833276819L, 1e-10L);
    earth.SetMoment(33890.0);
    EXPECT_NEAR_L(earth.MillenniaSinceJ2000(), -0.0072183436L, 1e-10L);
    EXPECT_NEAR_L(earth.RawLongitude(), -43.6348492682L, 1e-10L);
}

TEST(VsopSeries, HeliocentricEarthInDegreesWithFK5) {
    Extended L, B, R;
    HeliocentricEarth(36526.5, L, B, R);
    EXPECT_NEAR_L(L, 100.3778186L, 1e-7L);
    EXPECT_NEAR_L(B, -0.00023987L, 1e-8L);
    EXPECT_NEAR_L(R, 0.983327682L, 1e-9L);
    HeliocentricEarth(33890.0, L, B, R);
    EXPECT_NEAR_L(L, 19.9072722L, 1e-7L);
    EXPECT_NEAR_L(B, -0.00020015L, 1e-8L);
    EXPECT_NEAR_L(R, 0.99760852L, 1e-8L);
}

TEST(VsopSeries, LongitudeAlwaysInOneTurn) {
    for (double t = -36500; t < 73000; t += 911.3) {
        Extended L, B, R;
        HeliocentricEarth(t, L, B, R);
        EXPECT_GE(L, 0);
        EXPECT_LT(L, 360);
        EXPECT_LT(B < 0 ? -B : B, 0.002L);
    }
}

// A moment that is not a number ends every series, in NaN, rather than summing for ever.
TEST(VsopSeries, EndForAMomentThatIsNotANumber) {
    TVSOPEarth earth;
    for (const TDateTime moment : {std::numeric_limits<TDateTime>::quiet_NaN(),
                                   std::numeric_limits<TDateTime>::infinity()}) {
        earth.SetMoment(moment);
        EXPECT_TRUE(std::isnan(earth.RawLongitude()));
        EXPECT_TRUE(std::isnan(earth.RawLatitude()));
        EXPECT_TRUE(std::isnan(earth.RawRadius()));
    }
}
