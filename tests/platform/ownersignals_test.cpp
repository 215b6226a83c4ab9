// SPDX-License-Identifier: GPL-3.0-or-later
// Signals of logind and of the notification server on private buses, with other clients of
// the same bus sending the same signals by the thousand: only the owner of the service is
// heard, and many signals at once are acted on once.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/desktopnotifications.h"
#include "platform/wakeupwatcher.h"
#include "support/privatebus.h"
#include "support/testsupport.h"

namespace almanix::platform {
namespace {

using almanix::testing::PrivateBus;
using almanix::testing::TestApplication;
using almanix::testing::WaitFor;

constexpr int kFlood = 20000;

// Counts the signals a bus client receives from any sender: once it has them all, the bus has
// handed them to every client that asked.
class Witness : public QObject {
    Q_OBJECT
public:
    int count = 0;
public slots:
    void onPrepareForSleep(bool) { ++count; }
    void onActionInvoked(uint, const QString&) { ++count; }
};

void SendSignals(QDBusConnection& from, const QString& path, const QString& interface,
                 const QString& name, const QVariantList& arguments, int count) {
    QDBusMessage message = QDBusMessage::createSignal(path, interface, name);
    message.setArguments(arguments);
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(from.send(message));
}

class SpoofedSignals : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }
};

const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
const QString kLogin1Path = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

TEST_F(SpoofedSignals, WakeUpsAreHeardFromLogindAloneAndOnceForMany) {
    PrivateBus bus(PrivateBus::Kind::System);
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon (scripts/install-deps.sh)";
    QDBusConnection logind = bus.client("logind");
    QDBusConnection other = bus.client("other-user");
    QDBusConnection witnessBus = bus.client("witness");
    ASSERT_TRUE(logind.registerService(kLogin1));
    Witness witness;
    ASSERT_TRUE(witnessBus.connect(QString(), kLogin1Path, kManager, "PrepareForSleep", &witness,
                                   SLOT(onPrepareForSleep(bool))));

    WakeUpWatcher watcher(bus.client("program"));
    QSignalSpy woke(&watcher, &WakeUpWatcher::wokeUp);
    ASSERT_TRUE(WaitFor([&] { return watcher.logindOwner() == logind.baseService(); }));

    QElapsedTimer flood;
    flood.start();
    SendSignals(other, kLogin1Path, kManager, "PrepareForSleep", {false}, kFlood);
    ASSERT_TRUE(WaitFor([&] { return witness.count == kFlood; }, 60000));
    QCoreApplication::processEvents();
    WaitFor([&] { return !woke.isEmpty(); }, 300);
    EXPECT_EQ(woke.size(), 0) << "a wake-up heard from another client";
    std::printf("[ FIGURE   ] %d spoofed PrepareForSleep handed over by the bus in %lld ms\n",
                kFlood, static_cast<long long>(flood.elapsed()));

    // logind's own, many at once: one wake-up.
    SendSignals(logind, kLogin1Path, kManager, "PrepareForSleep", {false}, 500);
    ASSERT_TRUE(WaitFor([&] { return witness.count == kFlood + 500; }, 30000));
    ASSERT_TRUE(WaitFor([&] { return !woke.isEmpty(); }));
    WaitFor([&] { return woke.size() > 1; }, 1000);
    EXPECT_EQ(woke.size(), 1);
    // Going to sleep is no wake-up.
    SendSignals(logind, kLogin1Path, kManager, "PrepareForSleep", {true}, 1);
    WaitFor([&] { return woke.size() > 1; }, 1000);
    EXPECT_EQ(woke.size(), 1);

    // A logind that restarts is heard under its new name; the old one is no longer logind.
    ASSERT_TRUE(logind.unregisterService(kLogin1));
    QDBusConnection restarted = bus.client("logind-again");
    ASSERT_TRUE(restarted.registerService(kLogin1));
    ASSERT_TRUE(WaitFor([&] { return watcher.logindOwner() == restarted.baseService(); }));
    SendSignals(logind, kLogin1Path, kManager, "PrepareForSleep", {false}, 1);
    SendSignals(restarted, kLogin1Path, kManager, "PrepareForSleep", {false}, 1);
    ASSERT_TRUE(WaitFor([&] { return witness.count == kFlood + 503; }, 30000));
    ASSERT_TRUE(WaitFor([&] { return woke.size() == 2; }));
    WaitFor([&] { return woke.size() > 2; }, 1000);
    EXPECT_EQ(woke.size(), 2);
}

const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");

// A notification server that gives the id 41 to the first notice.
class Server : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    int notices = 0;
public slots:
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("actions")}; }
    uint Notify(const QString&, uint, const QString&, const QString&, const QString&,
                const QStringList&, const QVariantMap&, int) {
        return static_cast<uint>(41 + notices++);
    }
};

TEST_F(SpoofedSignals, ActionsAreHeardFromTheServerAloneForOurNoticesAndOnceForMany) {
    PrivateBus bus(PrivateBus::Kind::Session);
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon (scripts/install-deps.sh)";
    QDBusConnection serverBus = bus.client("server");
    QDBusConnection other = bus.client("other-program");
    QDBusConnection witnessBus = bus.client("witness");
    Server server;
    ASSERT_TRUE(
        serverBus.registerObject(kNotificationsPath, &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverBus.registerService(kNotifications));
    Witness witness;
    ASSERT_TRUE(witnessBus.connect(QString(), kNotificationsPath, kNotifications, "ActionInvoked",
                                   &witness, SLOT(onActionInvoked(uint, QString))));

    DesktopNotifications notifications(bus.client("program"), QStringLiteral("almanix"));
    QSignalSpy opened(&notifications, &Notifier::openRequested);
    notifications.notify("Coucher du soleil", "Coucher du soleil dans 30 min, à 16 h 53");
    ASSERT_TRUE(WaitFor([&] { return server.notices == 1; }));
    // The reply with the id comes after the call.
    QThread::msleep(50);
    QCoreApplication::processEvents();

    // Another program floods the id of our notice: nothing opens.
    SendSignals(other, kNotificationsPath, kNotifications, "ActionInvoked",
                {uint{41}, QStringLiteral("default")}, kFlood);
    ASSERT_TRUE(WaitFor([&] { return witness.count == kFlood; }, 60000));
    QCoreApplication::processEvents();
    WaitFor([&] { return !opened.isEmpty(); }, 300);
    EXPECT_EQ(opened.size(), 0) << "an action heard from another program";

    // The server's own, for an id it never gave us: nothing.
    SendSignals(serverBus, kNotificationsPath, kNotifications, "ActionInvoked",
                {uint{42}, QStringLiteral("default")}, 1);
    // The server's, for our notice, many at once: the day sheet once.
    SendSignals(serverBus, kNotificationsPath, kNotifications, "ActionInvoked",
                {uint{41}, QStringLiteral("default")}, 500);
    ASSERT_TRUE(WaitFor([&] { return witness.count == kFlood + 501; }, 30000));
    ASSERT_TRUE(WaitFor([&] { return !opened.isEmpty(); }));
    WaitFor([&] { return opened.size() > 1; }, 1000);
    EXPECT_EQ(opened.size(), 1);
}

} // namespace
} // namespace almanix::platform

#include "ownersignals_test.moc"
