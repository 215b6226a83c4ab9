// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "astro/timezone.h"
#include "support/calendartimes.h"
#include "tests/support/cet2024.h"

using namespace almanix;

using almanix::testing::Ut;
using almanix::testing::Wall;

namespace {

using almanix::testing::Cet2024;

} // namespace

TEST(TimeZone, UtAndLocalThroughAChangingZone) {
    const Cet2024 cet;
    EXPECT_EQ(ToLocal(Ut(2024, 3, 31, 0, 59), cet), Wall(2024, 3, 31, 1, 59));
    EXPECT_EQ(ToLocal(Ut(2024, 3, 31, 1), cet), Wall(2024, 3, 31, 3));
    EXPECT_EQ(ToLocal(Ut(2024, 6, 21, 10), cet), Wall(2024, 6, 21, 12));
    EXPECT_EQ(ToUt(Wall(2024, 6, 21, 12), cet), Ut(2024, 6, 21, 10));
    EXPECT_EQ(ToUt(Wall(2024, 1, 15, 12), cet), Ut(2024, 1, 15, 11));
}

TEST(TimeZone, WallTimesSkippedOrShownTwice) {
    const Cet2024 cet;
    const struct {
        WallTime local;
        UtInstant ut;
        int offset;
    } cases[] = {
        {Wall(2024, 3, 31, 1, 59), Ut(2024, 3, 31, 0, 59), 3600}, // the last winter minute
        {Wall(2024, 3, 31, 2, 30), Ut(2024, 3, 31, 1, 30), 3600}, // skipped: read in winter time
        {Wall(2024, 3, 31, 3, 0), Ut(2024, 3, 31, 1, 0), 7200},   // the first summer minute
        {Wall(2024, 10, 27, 1, 59), Ut(2024, 10, 26, 23, 59), 7200},
        {Wall(2024, 10, 27, 2, 30), Ut(2024, 10, 27, 1, 30), 3600}, // shown twice: the later
        {Wall(2024, 10, 27, 3, 0), Ut(2024, 10, 27, 2, 0), 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local.ToTDateTime());
        EXPECT_EQ(OffsetAtLocal(c.local, cet), c.offset);
        EXPECT_EQ(ToUt(c.local, cet), c.ut);
    }
    // A skipped wall time lands an hour later on the clock.
    EXPECT_EQ(ToLocal(ToUt(Wall(2024, 3, 31, 2, 30), cet), cet), Wall(2024, 3, 31, 3, 30));
}

TEST(TimeZone, FixedOffsets) {
    const FixedOffsetZone kathmandu(5 * 3600 + 45 * 60);
    EXPECT_EQ(ToLocal(Ut(2024, 9, 1), kathmandu), Wall(2024, 9, 1, 5, 45));
    EXPECT_EQ(ToUt(Wall(2024, 9, 1), kathmandu), Ut(2024, 8, 31, 18, 15));
    EXPECT_EQ(ToLocal(Ut(2024, 9, 1, 12), UtcZone()), Wall(2024, 9, 1, 12));
    EXPECT_EQ(ToUt(Wall(2024, 9, 1, 12), UtcZone()), Ut(2024, 9, 1, 12));
}
