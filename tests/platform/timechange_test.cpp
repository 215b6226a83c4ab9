// SPDX-License-Identifier: GPL-3.0-or-later
// The clock and zone change notices. One of these tests sets the real clock (to the time it
// shows), which every watcher of the machine notices: the program runs alone (RUN_SERIAL).

#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <gtest/gtest.h>
#include <time.h>

#include "platform/timechange.h"
#include "support/testsupport.h"

namespace almanix {
namespace {

void RunEventsFor(int msecs) {
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(TimeChangeWatcher, AReplacedZoneFileIsNoticed) {
    testing::TestApplication();
    QTemporaryDir dir;
    const QString zone = dir.filePath("localtime");
    QFile::copy("/etc/localtime", zone) || QFile(zone).open(QIODevice::WriteOnly);
    platform::TimeChangeWatcher watcher(nullptr, zone);
    ASSERT_TRUE(watcher.WatchesZone());
    QSignalSpy spy(&watcher, &platform::TimeChangeWatcher::timeChanged);

    // Another file of the folder is not the zone.
    QFile other(dir.filePath("hostname"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    RunEventsFor(100);
    EXPECT_EQ(spy.count(), 0);

    // A new zone arrives the way tools install it: written aside, then renamed in place.
    QFile fresh(dir.filePath("localtime.new"));
    ASSERT_TRUE(fresh.open(QIODevice::WriteOnly));
    fresh.write("TZif");
    fresh.close();
    QFile::remove(zone);
    ASSERT_TRUE(QFile::rename(fresh.fileName(), zone));
    RunEventsFor(100);
    EXPECT_GE(spy.count(), 1);
}

TEST(TimeChangeWatcher, SettingTheClockIsNoticed) {
    testing::TestApplication();
    platform::TimeChangeWatcher watcher;
    ASSERT_TRUE(watcher.WatchesClock());
    QSignalSpy spy(&watcher, &platform::TimeChangeWatcher::timeChanged);
    // Setting the clock to the time it shows changes nothing but still counts as setting it.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (clock_settime(CLOCK_REALTIME, &now) != 0)
        GTEST_SKIP() << "not allowed to set the clock here (errno " << errno << ")";
    RunEventsFor(100);
    EXPECT_EQ(spy.count(), 1);
    // And it is armed again for the next time.
    clock_gettime(CLOCK_REALTIME, &now);
    ASSERT_EQ(clock_settime(CLOCK_REALTIME, &now), 0);
    RunEventsFor(100);
    EXPECT_EQ(spy.count(), 2);
}

} // namespace
} // namespace almanix
