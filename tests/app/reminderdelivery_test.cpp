// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminderdelivery.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "fakenotifier.h"

namespace almanix {
namespace {

const ReminderText kText{"Bonne fête à Lucie !", "Dimanche 13 décembre"};

// A delivery whose tray (when there is one) and standard error are lists.
struct Delivery {
    explicit Delivery(bool tray)
        : delivery(
              &notifier,
              [this, tray](const QString& title, const QString& body) {
                  if (tray)
                      balloons.append(title + u'|' + body);
                  return tray;
              },
              [this](const QString& line) { lines.append(line); }) {}

    testing::FakeNotifier notifier;
    QStringList balloons;
    QStringList lines;
    ReminderDelivery delivery;
};

TEST(ReminderDelivery, ANotificationServerGetsTheReminderAndNothingElseDoes) {
    Delivery d(true);
    d.delivery.give(kText);
    EXPECT_EQ(d.notifier.shown, QStringList{"Bonne fête à Lucie !|Dimanche 13 décembre"});
    EXPECT_TRUE(d.balloons.isEmpty());
    EXPECT_TRUE(d.lines.isEmpty());
}

TEST(ReminderDelivery, WithoutAServerTheTrayIconSaysIt) {
    Delivery d(true);
    d.notifier.available = false;
    d.delivery.give(kText);
    EXPECT_EQ(d.balloons, QStringList{"Bonne fête à Lucie !|Dimanche 13 décembre"});
    EXPECT_TRUE(d.lines.isEmpty());
}

TEST(ReminderDelivery, WithoutAServerOrATrayItIsALineOnStandardError) {
    Delivery d(false);
    d.notifier.available = false;
    d.delivery.give(kText);
    EXPECT_EQ(d.lines, QStringList{"Almanix : Bonne fête à Lucie ! — Dimanche 13 décembre"});
}

TEST(ReminderDelivery, TheNotificationsDefaultActionAsksForTheDaySheet) {
    Delivery d(true);
    QSignalSpy wanted(&d.delivery, &ReminderDelivery::daySheetRequested);
    emit d.notifier.openRequested();
    EXPECT_EQ(wanted.size(), 1);
}

} // namespace
} // namespace almanix
