// SPDX-License-Identifier: GPL-3.0-or-later
// Principal phases against Astronomy Engine (tests/reference/sky_reference.tsv).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "lunar/moonphases.h"
#include "support/longdoublenear.h"
#include "support/sky_reference.h"

using namespace almanix;
using almanix::testing::SkyReference;

// Columns of a phases row: the instant after, then for each of the four phases its number,
// its instant on apparent longitudes and SearchMoonQuarter's instant on geometric ones.
TEST(PrincipalPhases, AgreeWithTheReferenceWithinAMinute) {
    const auto rows = SkyReference("phases");
    ASSERT_GE(rows.size(), 20u);
    double worst = 0, earliest = 0, latest = -1e9;
    for (const auto& row : rows) {
        const PhaseSequence ours = NextPrincipalPhases(UtInstant::FromTDateTime(row.Number(3)));
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t at = 4 + 3 * i;
            EXPECT_EQ(int(ours[i].phase), int(row.Number(at))) << row.Where() << " " << i;
            const double error = std::fabs(ours[i].instant - row.Number(at + 1)) * 86400;
            EXPECT_LT(error, 60.0) << row.Where() << " " << i;
            worst = std::max(worst, error);
            // Against the geometric phases: earlier by the sun's aberration, 20.5" of elongation
            // (about 40 s), give or take the theories' own error.
            const double lead = (row.Number(at + 2) - ours[i].instant) * 86400;
            EXPECT_GT(lead, 0.0) << row.Where() << " " << i;
            EXPECT_LT(lead, 75.0) << row.Where() << " " << i;
            earliest = std::max(earliest, lead);
            latest = std::min(latest == -1e9 ? lead : latest, lead);
        }
    }
    std::printf("phases: worst %.2f s; %.1f to %.1f s before SearchMoonQuarter\n", worst, latest,
                earliest);
}

TEST(PrincipalPhases, StrictlyAfterTheInstantAndInOrder) {
    const PhaseInstant full =
        NextPrincipalPhase(UtInstant::FromTDateTime(45464)); // 2024-06-22 01:08 UT
    EXPECT_EQ(full.phase, PrincipalPhase::FullMoon);
    EXPECT_NEAR((full.instant - 45465) * 24 * 60, 68, 1.0);
    // From the phase's own instant, and a hair before it.
    EXPECT_EQ(NextPrincipalPhase(UtInstant::FromTDateTime(full.instant).AddMilliseconds(1)).phase,
              PrincipalPhase::LastQuarter);
    EXPECT_EQ(NextPrincipalPhase(UtInstant::FromTDateTime(full.instant - 1e-7)).phase,
              PrincipalPhase::FullMoon);
    const PhaseSequence four =
        NextPrincipalPhases(UtInstant::FromTDateTime(full.instant).AddMilliseconds(1));
    EXPECT_EQ(four[0].phase, PrincipalPhase::LastQuarter);
    EXPECT_EQ(four[3].phase, PrincipalPhase::FullMoon);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(static_cast<int>(four[i].phase), (static_cast<int>(four[i - 1].phase) + 1) % 4);
        EXPECT_GT(four[i].instant - four[i - 1].instant, 5.5);
        EXPECT_LT(four[i].instant - four[i - 1].instant, 9.0);
    }
    EXPECT_NEAR_L(MoonElongationAt(four[3].instant), 180, 1e-4);
}

TEST(PrincipalPhases, AdvancingDayByDayGivesWhatAFreshSearchGives) {
    PhaseSequence kept = NextPrincipalPhases(UtInstant::FromTDateTime(45292)); // 2024-01-01
    for (TDateTime day = 45293; day < 45292 + 70; day += 1) {
        AdvancePrincipalPhases(kept, UtInstant::FromTDateTime(day));
        const PhaseSequence fresh = NextPrincipalPhases(UtInstant::FromTDateTime(day));
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(kept[i].phase, fresh[i].phase) << day;
            EXPECT_NEAR(kept[i].instant, fresh[i].instant, 1e-5) << day; // under a second
        }
    }
    // A jump past all four starts again.
    AdvancePrincipalPhases(kept, UtInstant::FromTDateTime(46000));
    EXPECT_GT(kept[0].instant, 46000);
    EXPECT_LT(kept[0].instant, 46008);
}
