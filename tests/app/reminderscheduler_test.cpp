// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminderscheduler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/reminderdelivery.h"
#include "fakenotifier.h"
#include "platform/clock.h"
#include "platform/qtdates.h"
#include "platform/systemzone.h"
#include "settings/position.h"
#include "support/fixedclock.h"
#include "support/scopedtimezone.h"

namespace almanix {
namespace {

const QDate kDay(2026, 12, 13); // Sainte Lucie, a Sunday

// The tray's reminders on a fixed clock in Paris, with a fake notification server and the state
// file in a temporary folder.
class Scheduler : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        setAppClock(&m_clock);
        m_options.names = {"Lucie"};
        m_options.holidayEve = false;
    }
    void TearDown() override { setAppClock(nullptr); }

    void At(QTime time, QDate day = kDay) { m_clock.set(QDateTime(day, time)); }

    // A start of the program: a scheduler of its own on the same state file.
    std::unique_ptr<ReminderScheduler> Start() {
        auto scheduler = std::make_unique<ReminderScheduler>(
            m_statePath, &m_delivery, [this](const QString& line) { m_reports.append(line); });
        scheduler->setOptions(m_place, Region::Metropole, m_options);
        return scheduler;
    }

    qint64 MsecsTo(QTime time, QDate day = kDay) const {
        return m_clock.now().msecsTo(QDateTime(day, time));
    }

    testing::ScopedTimeZone m_zone{"Europe/Paris"};
    QTemporaryDir m_dir;
    QString m_statePath = m_dir.filePath("rappels");
    FixedClock m_clock{QDateTime(kDay, QTime(10, 0))};
    const Place m_place = PlaceOf(kDefaultPosition);
    ReminderOptions m_options;
    testing::FakeNotifier m_notifier;
    QStringList m_lines;
    ReminderDelivery m_delivery{&m_notifier, nullptr,
                                [this](const QString& line) { m_lines.append(line); }};
    QStringList m_reports;
};

TEST_F(Scheduler, AStartAfterTheTimeGivesTheDaysRemindersAtOnceAndKeepsThem) {
    const auto scheduler = Start();
    EXPECT_EQ(m_notifier.shown, QStringList{"Bonne fête à Lucie !|Dimanche 13 décembre"});
    QFile state(m_statePath);
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    EXPECT_EQ(state.readAll(), "2026-12-13 fete\n");
    // Nothing else today: the timer waits for midnight.
    EXPECT_TRUE(scheduler->timer()->isActive());
    EXPECT_TRUE(scheduler->timer()->isSingleShot());
    EXPECT_EQ(scheduler->timer()->interval(), MsecsTo(QTime(0, 0), kDay.addDays(1)));
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(Scheduler, ARestartOnTheSameStateGivesNothingAgain) {
    Start();
    At(QTime(18, 30));
    const auto again = Start();
    again->plan();
    EXPECT_EQ(m_notifier.shown.size(), 1);
}

TEST_F(Scheduler, BeforeTheTimeNothingIsGivenAndTheTimerWaitsForIt) {
    m_options.time = {9, 15};
    At(QTime(7, 0));
    const auto scheduler = Start();
    EXPECT_TRUE(m_notifier.shown.isEmpty());
    EXPECT_EQ(scheduler->timer()->interval(), MsecsTo(QTime(9, 15)));

    At(QTime(9, 15));
    QMetaObject::invokeMethod(scheduler->timer(), "timeout");
    EXPECT_EQ(m_notifier.shown, QStringList{"Bonne fête à Lucie !|Dimanche 13 décembre"});
}

TEST_F(Scheduler, TheTimerIsSetToTheSunsetReminderAndItsFiringGivesIt) {
    m_options.names.clear();
    m_options.minutesBeforeSunset = 30;
    const auto scheduler = Start();
    EXPECT_TRUE(m_notifier.shown.isEmpty());
    const std::vector<Reminder> day =
        DayReminders({2026, 12, 13}, m_place, platform::SystemZone(), Region::Metropole, m_options);
    ASSERT_EQ(day.size(), 1u);
    const QDateTime due = QDateTime::fromMSecsSinceEpoch(day[0].due.UnixMilliseconds());
    EXPECT_EQ(scheduler->timer()->interval(), m_clock.now().msecsTo(due));

    m_clock.set(due);
    QMetaObject::invokeMethod(scheduler->timer(), "timeout");
    ASSERT_EQ(m_notifier.shown.size(), 1);
    EXPECT_TRUE(m_notifier.shown[0].startsWith("Coucher du soleil|Coucher du soleil dans 30 min, à "
                                               "16 h "))
        << m_notifier.shown[0].toStdString();
    EXPECT_GT(scheduler->timer()->interval(), 0);
}

TEST_F(Scheduler, ACorruptStateIsSaidAndTheRemindersStillCome) {
    QFile state(m_statePath);
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write(QByteArrayLiteral("\x00\x01 not a key\n"));
    state.close();
    Start();
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].contains("illisible"));
    EXPECT_EQ(m_notifier.shown.size(), 1);
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    EXPECT_EQ(state.readAll(), "2026-12-13 fete\n");
}

TEST_F(Scheduler, YesterdaysRemindersAreNeverGivenLate) {
    At(QTime(0, 0, 30), kDay.addDays(1)); // 14 December: not Lucie's day
    Start();
    EXPECT_TRUE(m_notifier.shown.isEmpty());
}

} // namespace
} // namespace almanix
