// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "astro/datetime.h"
#include "support/calendartimes.h"

using namespace almanix;

using almanix::testing::Ut;

TEST(DateTime, CountsFromTDateTimeZero) {
    const UtInstant zero;
    EXPECT_EQ(zero, Ut(1899, 12, 30));
    EXPECT_EQ(zero.Milliseconds(), 0);
    EXPECT_EQ(zero.ToTDateTime(), 0.0);
    EXPECT_EQ(zero.ToJD(), DateTimeJDOffset);
    EXPECT_EQ(zero.Date(), (CalendarDate{1899, 12, 30}));
    EXPECT_EQ(UtInstant::FromJD(2415018.5L), zero);
}

TEST(DateTime, CalendarTDateTimeAndJulianDayAgree) {
    const struct {
        UtInstant at;
        TDateTime t;
        Extended jd;
    } cases[] = {
        {Ut(2000, 1, 1), 36526, 2451544.5L},
        {Ut(2000, 1, 1, 12), 36526.5, 2451545.0L},
        {Ut(1970, 1, 1), 25569, 2440587.5L},
        {Ut(2024, 6, 21, 6), 45464.25, 2460482.75L},
        {Ut(1582, 10, 15), -115858, CalendarChangeJD},
        {Ut(1582, 10, 4), -115859, 2299159.5L}, // the Julian day before the reform
        {Ut(1899, 12, 29, 6), -0.75, 2415017.75L},
        {Ut(9999, 12, 31), 2958465, 5373483.5L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(c.at.ToTDateTime(), c.t);
        EXPECT_EQ(c.at.ToJD(), c.jd);
        EXPECT_EQ(UtInstant::FromTDateTime(c.t), c.at);
        EXPECT_EQ(UtInstant::FromJD(c.jd), c.at);
        EXPECT_EQ(UtInstant::FromCalendar(c.at.Date(), c.at.Time()), c.at);
    }
    // The ten days of the reform do not exist.
    EXPECT_THROW(Ut(1582, 10, 10), EConvertError);
    EXPECT_EQ(Ut(1582, 10, 4).AddDays(1), Ut(1582, 10, 15));
}

TEST(DateTime, DaysBeforeTheEpochKeepTheirTimeOfDay) {
    // One millisecond before TDateTime zero is the last of 1899-12-29.
    const UtInstant before = UtInstant::FromMilliseconds(-1);
    EXPECT_EQ(before.DayNumber(), -1);
    EXPECT_EQ(before.MillisecondOfDay(), UtInstant::MillisecondsPerDay - 1);
    EXPECT_EQ(before.Date(), (CalendarDate{1899, 12, 29}));
    EXPECT_EQ(before.Time(), (ClockTime{23, 59, 59, 999}));
    EXPECT_EQ(before.Midnight(), Ut(1899, 12, 29));
    EXPECT_EQ(UtInstant::FromMilliseconds(-UtInstant::MillisecondsPerDay).DayNumber(), -1);
    EXPECT_EQ(UtInstant::FromMilliseconds(-UtInstant::MillisecondsPerDay - 1).DayNumber(), -2);
}

TEST(DateTime, TDateTimesRoundToTheNearestMillisecond) {
    EXPECT_EQ(UtInstant::FromTDateTime(45464.159641).Time(), (ClockTime{3, 49, 52, 982}));
    // Less than half a millisecond before midnight is midnight of the next day.
    const UtInstant next = UtInstant::FromTDateTime(45464 + (86399999.7 / 86400000.0));
    EXPECT_EQ(next, Ut(2024, 6, 22));
    EXPECT_EQ(UtInstant::FromTDateTime(-0.75), Ut(1899, 12, 29, 6));
}

TEST(DateTime, UnixTime) {
    EXPECT_EQ(UtInstant::FromUnixMilliseconds(0), Ut(1970, 1, 1));
    EXPECT_EQ(Ut(2024, 6, 21, 10).UnixMilliseconds(), 1718964000000);
    EXPECT_EQ(UtInstant::FromUnixMilliseconds(-1).Time(), (ClockTime{23, 59, 59, 999}));
}

TEST(DateTime, Arithmetic) {
    const UtInstant t = Ut(2024, 2, 28, 23, 59, 59, 500);
    EXPECT_EQ(t.AddDays(1).Date(), (CalendarDate{2024, 2, 29}));
    EXPECT_EQ(t.AddSeconds(1).Date(), (CalendarDate{2024, 2, 29}));
    EXPECT_EQ(t.AddMilliseconds(500), Ut(2024, 2, 29));
    EXPECT_EQ(t.Midnight(), Ut(2024, 2, 28));
    EXPECT_LT(t, t.AddMilliseconds(1));
}
