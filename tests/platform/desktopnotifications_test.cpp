// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's notifications against a notification server of the test's own, on a private
// session bus (a dbus-daemon that starts no service by itself).

#include "platform/desktopnotifications.h"

#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "support/testsupport.h"

namespace almanix::platform {
namespace {

using almanix::testing::TestApplication;
using almanix::testing::WaitFor;

const QString kName = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// A notification server as far as the program talks to it.
class FakeServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notice {
        QString appName;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
    };
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("actions")};
    QList<Notice> notices;

public slots:
    QStringList GetCapabilities() { return capabilities; }
    uint Notify(const QString& appName, uint /*replacesId*/, const QString& icon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int timeout) {
        notices.append({appName, icon, summary, body, actions, hints, timeout});
        return static_cast<uint>(notices.size() + 40);
    }

signals:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);
};

class Notifications : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TestApplication();
        QGuiApplication::setDesktopFileName(QStringLiteral("almanix"));
        m_folder = new QTemporaryDir;
        QFile config(m_folder->filePath("bus.conf"));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                     "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                     "<busconfig><type>session</type><listen>unix:dir=" +
                     m_folder->path().toUtf8() +
                     "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                     "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                     "<allow own=\"*\"/>"
                     "</policy></busconfig>");
        config.close();
        m_daemon = new QProcess;
        m_daemon->start(QStringLiteral("dbus-daemon"),
                        {"--config-file=" + config.fileName(), QStringLiteral("--nofork"),
                         QStringLiteral("--print-address=1")});
        if (!m_daemon->waitForStarted(5000) || !m_daemon->waitForReadyRead(5000))
            return;
        m_address = QString::fromUtf8(m_daemon->readLine().trimmed());
    }
    static void TearDownTestSuite() {
        if (m_daemon) {
            m_daemon->kill();
            m_daemon->waitForFinished();
        }
        delete m_daemon;
        delete m_folder;
        m_daemon = nullptr;
        m_folder = nullptr;
    }

    void SetUp() override {
        if (m_address.isEmpty())
            GTEST_SKIP() << "no dbus-daemon (scripts/install-deps.sh)";
        ++m_round;
        ASSERT_TRUE(server().isConnected());
        ASSERT_TRUE(program().isConnected());
    }
    void TearDown() override {
        server().unregisterService(kName);
        server().unregisterObject(kPath);
        QDBusConnection::disconnectFromBus(serverName());
        QDBusConnection::disconnectFromBus(programName());
    }

    QString serverName() const { return QStringLiteral("server-%1").arg(m_round); }
    QString programName() const { return QStringLiteral("program-%1").arg(m_round); }
    QDBusConnection server() const {
        return QDBusConnection::connectToBus(m_address, serverName());
    }
    QDBusConnection program() const {
        return QDBusConnection::connectToBus(m_address, programName());
    }

    void serve() {
        ASSERT_TRUE(server().registerObject(
            kPath, &m_server, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(server().registerService(kName));
    }

    static inline QProcess* m_daemon = nullptr;
    static inline QTemporaryDir* m_folder = nullptr;
    static inline QString m_address;
    static inline int m_round = 0;
    FakeServer m_server;
};

TEST_F(Notifications, TheServerGetsTheNoticeWithTheProgramsNameIconAndDefaultAction) {
    serve();
    DesktopNotifications notifications(program(), QStringLiteral("almanix"));
    QSignalSpy unavailable(&notifications, &Notifier::unavailable);
    notifications.notify("Bonne fête à Lucie !", "Dimanche 13 décembre & <b>");
    ASSERT_TRUE(WaitFor([&] { return !m_server.notices.isEmpty(); }));
    const FakeServer::Notice& notice = m_server.notices.first();
    EXPECT_EQ(notice.appName, "Almanix");
    EXPECT_EQ(notice.icon, "almanix");
    EXPECT_EQ(notice.summary, "Bonne fête à Lucie !");
    EXPECT_EQ(notice.body, "Dimanche 13 décembre & <b>"); // the server shows no markup
    EXPECT_EQ(notice.actions, (QStringList{"default", "Ouvrir l'éphéméride"}));
    EXPECT_EQ(notice.hints.value("desktop-entry").toString(), "almanix");
    EXPECT_EQ(notice.timeout, -1);
    EXPECT_TRUE(unavailable.isEmpty());
}

TEST_F(Notifications, AServerThatReadsMarkupGetsTheBodyEscaped) {
    m_server.capabilities.append(QStringLiteral("body-markup"));
    serve();
    DesktopNotifications notifications(program(), QStringLiteral("almanix"));
    notifications.notify("Heure dorée", "<i>Lucie</i> & \"Marc\" l'an");
    ASSERT_TRUE(WaitFor([&] { return !m_server.notices.isEmpty(); }));
    EXPECT_EQ(m_server.notices.first().body,
              "&lt;i&gt;Lucie&lt;/i&gt; &amp; &quot;Marc&quot; l'an");
    EXPECT_EQ(m_server.notices.first().summary, "Heure dorée");
}

TEST_F(Notifications, OnlyTheDefaultActionOfOurOwnNoticeOpensTheDaySheet) {
    serve();
    DesktopNotifications notifications(program(), QStringLiteral("almanix"));
    QSignalSpy opened(&notifications, &Notifier::openRequested);
    notifications.notify("Coucher du soleil", "Coucher du soleil dans 30 min, à 16 h 53");
    ASSERT_TRUE(WaitFor([&] { return !m_server.notices.isEmpty(); }));
    const uint ours = 41;
    // The reply with the id comes after the call: the signals are sent once it is known.
    QThread::msleep(50);
    QCoreApplication::processEvents();
    emit m_server.ActionInvoked(ours + 1, "default"); // another program's notice
    emit m_server.ActionInvoked(ours, "other");
    emit m_server.ActionInvoked(ours, "default");
    ASSERT_TRUE(WaitFor([&] { return opened.size() == 1; }));
    emit m_server.NotificationClosed(ours, 2);
    emit m_server.ActionInvoked(ours, "default"); // closed: no longer ours
    WaitFor([&] { return opened.size() > 1; }, 300);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(Notifications, WithoutAServerTheNoticeGoesAnotherWay) {
    DesktopNotifications notifications(program(), QStringLiteral("almanix"));
    QSignalSpy unavailable(&notifications, &Notifier::unavailable);
    notifications.notify("Bonne fête à Lucie !", "Dimanche 13 décembre");
    ASSERT_TRUE(WaitFor([&] { return unavailable.size() == 1; }));
    EXPECT_EQ(unavailable[0][0].toString(), "Bonne fête à Lucie !");
    EXPECT_EQ(unavailable[0][1].toString(), "Dimanche 13 décembre");

    // A server that comes later is used.
    serve();
    notifications.notify("Jour férié demain", "Demain, jeudi 14 mai : Ascension (jour férié)");
    ASSERT_TRUE(WaitFor([&] { return !m_server.notices.isEmpty(); }));
    EXPECT_EQ(unavailable.size(), 1);
}

TEST(DesktopNotificationsWithoutBus, TheNoticeGoesAnotherWay) {
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/almanix-bus"), QStringLiteral("almanix-none"));
    ASSERT_FALSE(none.isConnected());
    DesktopNotifications notifications(none, QStringLiteral("almanix"));
    QSignalSpy unavailable(&notifications, &Notifier::unavailable);
    notifications.notify("Bonne fête à Lucie !", "Dimanche 13 décembre");
    EXPECT_EQ(unavailable.size(), 1);
    QDBusConnection::disconnectFromBus(QStringLiteral("almanix-none"));
}

} // namespace
} // namespace almanix::platform

#include "desktopnotifications_test.moc"
