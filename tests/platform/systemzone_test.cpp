// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/systemzone.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include "support/calendartimes.h"
#include "support/scopedtimezone.h"

namespace almanix {
using almanix::testing::Ut;
using almanix::testing::Wall;

namespace {

// The offset Qt's local time gives at a UT instant: what the program showed before it had zones.
int QtLocalOffset(UtInstant ut) {
    return QDateTime::fromMSecsSinceEpoch(ut.UnixMilliseconds(), Qt::UTC)
        .toLocalTime()
        .offsetFromUtc();
}

TEST(SystemZone, TheNightsSummerTimeBeginsAndEndsInParis) {
    testing::ScopedTimeZone tz("Europe/Paris");
    const TimeZone& paris = platform::SystemZone();
    EXPECT_EQ(paris.OffsetAtUt(Ut(2024, 3, 31, 0, 59, 59, 999)), 3600);
    EXPECT_EQ(paris.OffsetAtUt(Ut(2024, 3, 31, 1)), 7200);
    EXPECT_EQ(paris.OffsetAtUt(Ut(2024, 10, 27, 0, 59, 59, 999)), 7200);
    EXPECT_EQ(paris.OffsetAtUt(Ut(2024, 10, 27, 1)), 3600);

    EXPECT_EQ(ToLocal(Ut(2024, 3, 31, 0, 59), paris), Wall(2024, 3, 31, 1, 59));
    EXPECT_EQ(ToLocal(Ut(2024, 3, 31, 1), paris), Wall(2024, 3, 31, 3));
    // 02:30 is skipped in spring: read in winter time, it is 03:30 summer time.
    EXPECT_EQ(ToUt(Wall(2024, 3, 31, 2, 30), paris), Ut(2024, 3, 31, 1, 30));
    EXPECT_EQ(ToLocal(ToUt(Wall(2024, 3, 31, 2, 30), paris), paris), Wall(2024, 3, 31, 3, 30));
    // 02:30 is shown twice in autumn: the later, in winter time.
    EXPECT_EQ(ToUt(Wall(2024, 10, 27, 2, 30), paris), Ut(2024, 10, 27, 1, 30));
    EXPECT_EQ(ToUt(Wall(2024, 10, 27, 1, 30), paris), Ut(2024, 10, 26, 23, 30));
}

TEST(SystemZone, AgreesWithQtsLocalTimeInEveryZone) {
    const char* zones[] = {"Europe/Paris",     "Europe/London",    "Asia/Tokyo",
                           "Australia/Sydney", "America/New_York", "Asia/Kathmandu",
                           "Pacific/Chatham",  "America/St_Johns", "UTC"};
    for (const char* name : zones) {
        testing::ScopedTimeZone tz(name);
        SCOPED_TRACE(name);
        // Every three hours of 2024 and 2025, and days long before the zones and far after.
        for (UtInstant ut = Ut(2024, 1, 1); ut < Ut(2026, 1, 1); ut = ut.AddSeconds(3 * 3600))
            ASSERT_EQ(platform::SystemZone().OffsetAtUt(ut), QtLocalOffset(ut)) << ut.ToTDateTime();
        for (const UtInstant ut : {Ut(1583, 1, 1), Ut(1700, 3, 1, 12), Ut(1899, 12, 30, 12),
                                   Ut(2100, 7, 1), Ut(9999, 12, 31, 12)})
            EXPECT_EQ(platform::SystemZone().OffsetAtUt(ut), QtLocalOffset(ut)) << ut.ToTDateTime();
    }
}

TEST(SystemZone, LocalMeanTimeBeforeTheZonesAndAChangeOfTzAtOnce) {
    {
        testing::ScopedTimeZone tz("Europe/Paris");
        EXPECT_EQ(platform::SystemZone().OffsetAtUt(Ut(1890, 1, 1)),
                  9 * 60 + 21); // Paris mean time
        EXPECT_EQ(platform::SystemZone().OffsetAtUt(Ut(2024, 1, 1)), 3600);
    }
    {
        testing::ScopedTimeZone tz("Asia/Tokyo");
        EXPECT_EQ(platform::SystemZone().OffsetAtUt(Ut(2024, 1, 1)), 9 * 3600);
    }
    {
        testing::ScopedTimeZone tz("UTC");
        EXPECT_EQ(platform::SystemZone().OffsetAtUt(Ut(2024, 7, 1)), 0);
    }
}

} // namespace
} // namespace almanix
