// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtdates.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include "support/calendartimes.h"
#include "support/scopedtimezone.h"

namespace almanix {
using almanix::testing::Ut;
using almanix::testing::Wall;

namespace {

TEST(QtDates, AnInstantLocalUtcOrAtAnOffset) {
    testing::ScopedTimeZone tz("Europe/Paris");
    const UtInstant ut = Ut(2024, 6, 21, 8, 30, 15, 250);
    EXPECT_EQ(UtOf(QDateTime(QDate(2024, 6, 21), QTime(8, 30, 15, 250), Qt::UTC)), ut);
    EXPECT_EQ(UtOf(QDateTime(QDate(2024, 6, 21), QTime(10, 30, 15, 250))), ut);
    EXPECT_EQ(UtOf(QDateTime(QDate(2024, 6, 21), QTime(17, 30, 15, 250), QTimeZone(9 * 3600))), ut);
}

TEST(QtDates, DaysAndTimesOfDayBothWays) {
    const struct {
        QDate qdate;
        CalendarDate date;
    } days[] = {
        {QDate(1899, 12, 30), {1899, 12, 30}},
        {QDate(2024, 2, 29), {2024, 2, 29}},
        {QDate(1582, 10, 15), {1582, 10, 15}},
        // Qt counts Gregorian days before the reform too; the day before it is the Julian
        // 4 October.
        {QDate(1582, 10, 14), {1582, 10, 4}},
        {QDate(9999, 12, 31), {9999, 12, 31}},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.qdate.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(WallTimeOf(d.qdate, QTime(0, 0)), WallTime::FromCalendar(d.date));
        EXPECT_EQ(ToQDate(d.date), d.qdate);
        EXPECT_EQ(ToQDate(WallTime::FromCalendar(d.date, {23, 59, 59, 999})), d.qdate);
    }
    const WallTime t = WallTimeOf(QDate(2024, 6, 21), QTime(13, 55, 15, 50));
    EXPECT_EQ(t, Wall(2024, 6, 21, 13, 55, 15, 50));
    EXPECT_EQ(ToQTime(t), QTime(13, 55, 15, 50));
    EXPECT_EQ(ToQTime(WallTime::FromMilliseconds(-1)), QTime(23, 59, 59, 999));
}

TEST(QtDates, TheTDateTimeForms) {
    testing::ScopedTimeZone tz("Europe/Paris");
    EXPECT_EQ(ToTDateTime(QDateTime(QDate(2024, 6, 21), QTime(10, 0))), 45464 + 10 / 24.0);
    EXPECT_EQ(ToTDateTime(QDateTime(QDate(2024, 6, 21), QTime(8, 0), Qt::UTC)), 45464 + 10 / 24.0);
    EXPECT_EQ(FromTDateTime(45464.25), QDateTime(QDate(2024, 6, 21), QTime(6, 0)));
    EXPECT_EQ(FromTDateTime(0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(UtcFromTDateTime(45464.159641),
              QDateTime(QDate(2024, 6, 21), QTime(3, 49, 52, 982), Qt::UTC));
    EXPECT_EQ(UtcFromTDateTime(-0.75), QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC));
}

} // namespace
} // namespace almanix
