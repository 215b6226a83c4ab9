// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/namedzone.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/systemzone.h"
#include "support/calendartimes.h"
#include "support/scopedtimezone.h"

namespace almanix {
using almanix::testing::Ut;
using almanix::testing::Wall;

namespace {

// A place's own wall clock, whatever the session's zone: the one the session would have in TZ.
TEST(NamedZone, IsTheWallClockOfThatZoneWhateverTheSessionsZone) {
    testing::ScopedTimeZone session("Europe/Paris");
    for (const char* name : {"Asia/Tokyo", "America/New_York", "Indian/Reunion", "Asia/Kathmandu",
                             "Australia/Sydney", "Europe/Paris"}) {
        SCOPED_TRACE(name);
        const platform::NamedZone zone(name);
        ASSERT_TRUE(zone.isValid());
        std::vector<int> expected;
        {
            testing::ScopedTimeZone tz(name);
            for (UtInstant ut = Ut(2024, 1, 1); ut < Ut(2025, 1, 1); ut = ut.AddDays(7))
                expected.push_back(platform::SystemZone().OffsetAtUt(ut));
            expected.push_back(platform::SystemZone().OffsetAtUt(Ut(1850, 6, 1)));
        }
        std::vector<int> named;
        for (UtInstant ut = Ut(2024, 1, 1); ut < Ut(2025, 1, 1); ut = ut.AddDays(7))
            named.push_back(zone.OffsetAtUt(ut));
        named.push_back(zone.OffsetAtUt(Ut(1850, 6, 1)));
        EXPECT_EQ(named, expected);
    }
    EXPECT_EQ(platform::NamedZone("Asia/Tokyo").OffsetAtUt(Ut(2024, 6, 21, 12)), 9 * 3600);
    // Summer time in New York: ToLocal goes through the zone's own rule.
    const platform::NamedZone newYork("America/New_York");
    EXPECT_EQ(ToLocal(Ut(2024, 7, 1, 12), newYork), Wall(2024, 7, 1, 8));
}

TEST(NamedZone, AnUnknownNameIsInvalid) {
    for (const char* name : {"Mars/Olympus_Mons", "", "../../etc/passwd"}) {
        const platform::NamedZone zone(name);
        EXPECT_FALSE(zone.isValid()) << name;
        EXPECT_EQ(zone.OffsetAtUt(Ut(2024, 6, 21)), 0) << name;
    }
}

} // namespace
} // namespace almanix
