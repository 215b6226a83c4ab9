// SPDX-License-Identifier: GPL-3.0-or-later
// The tray watcher against a private session bus (a dbus-daemon of the test's own, with a fake
// StatusNotifierWatcher) and a real X server (run through tests/x11/with-x-session.sh --no-wm,
// with a fake X11 tray owning the selection).

#include "platform/traywatcher.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "support/testsupport.h"

#include <xcb/xcb.h>

namespace almanix::platform {
namespace {

using almanix::testing::TestApplication;
using almanix::testing::WaitFor;

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// A panel's watcher as far as the tray watcher looks at it: the property and the signals. It
// lives in a thread of its own, so that it answers while the watcher under test waits for its
// first answer, as a panel in its own process would.
class FakeWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
public:
    bool hostRegistered() const { return m_host; }
    // silently: as a watcher that announces nothing
    void setHost(bool host, bool silently = false) {
        m_host = host;
        if (silently)
            return;
        if (host)
            emit StatusNotifierHostRegistered();
        else
            emit StatusNotifierHostUnregistered();
    }

signals:
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();

private:
    bool m_host = false;
};

// A dbus-daemon for the test program, and the panel's connection to it.
class PrivateBus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TestApplication();
        m_daemon = new QProcess;
        m_daemon->start(QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--session"), QStringLiteral("--nofork"),
                         QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        if (!m_daemon->waitForStarted(5000) || !m_daemon->waitForReadyRead(5000))
            return;
        m_address = QString::fromUtf8(m_daemon->readLine().trimmed());
    }
    static void TearDownTestSuite() {
        QDBusConnection::disconnectFromBus(QStringLiteral("watcher-side"));
        if (m_daemon) {
            m_daemon->kill();
            m_daemon->waitForFinished();
        }
        delete m_daemon;
        m_daemon = nullptr;
    }

    void SetUp() override {
        if (m_address.isEmpty())
            GTEST_SKIP() << "no dbus-daemon (scripts/install-deps.sh)";
        ++m_round;
        m_panelName = QStringLiteral("panel-%1").arg(m_round);
        ASSERT_TRUE(panel().isConnected());
        m_panelThread.start();
        m_anchor.moveToThread(&m_panelThread);
        InPanelThread([this] { m_fake = new FakeWatcher; });
    }
    void TearDown() override {
        if (m_fake) {
            panelLeaves();
            InPanelThread([this] { delete m_fake; });
        }
        QDBusConnection::disconnectFromBus(m_panelName);
        m_panelThread.quit();
        m_panelThread.wait();
    }

    void InPanelThread(const std::function<void()>& work) {
        QMetaObject::invokeMethod(&m_anchor, work, Qt::BlockingQueuedConnection);
    }

    QDBusConnection panel() { return QDBusConnection::connectToBus(m_address, m_panelName); }
    static QDBusConnection watcherSide() {
        return QDBusConnection::connectToBus(m_address, QStringLiteral("watcher-side"));
    }

    void panelComes() {
        bool registered = false;
        InPanelThread([&] {
            registered = panel().registerObject(QStringLiteral("/StatusNotifierWatcher"), m_fake,
                                                QDBusConnection::ExportAllProperties |
                                                    QDBusConnection::ExportAllSignals) &&
                         panel().registerService(kWatcher);
        });
        ASSERT_TRUE(registered);
    }
    void panelLeaves() {
        InPanelThread([this] {
            panel().unregisterService(kWatcher);
            panel().unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        });
    }
    void setHost(bool host, bool silently = false) {
        InPanelThread([=, this] { m_fake->setHost(host, silently); });
    }

    TrayWatcher::Sources BusOnly() {
        TrayWatcher::Sources sources;
        sources.bus = watcherSide();
        return sources;
    }

    static inline QProcess* m_daemon = nullptr;
    static inline QString m_address;
    static inline int m_round = 0;
    QString m_panelName;
    QThread m_panelThread;
    QObject m_anchor; // lives in the panel's thread
    FakeWatcher* m_fake = nullptr;
};

TEST_F(PrivateBus, APanelCountsOnceItsHostIsRegistered) {
    TrayWatcher watcher(BusOnly(), nullptr);
    QSignalSpy appeared(&watcher, &TrayWatcher::trayAppeared);
    EXPECT_FALSE(watcher.available());

    panelComes(); // the watcher first, its host a moment later
    ASSERT_TRUE(WaitFor([&] { return watcherSide().interface()->isServiceRegistered(kWatcher); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(watcher.statusNotifierHost());
    EXPECT_EQ(appeared.count(), 0);

    setHost(true);
    ASSERT_TRUE(WaitFor([&] { return watcher.statusNotifierHost(); }));
    EXPECT_EQ(appeared.count(), 1);
    EXPECT_FALSE(watcher.xembedTray());
}

TEST_F(PrivateBus, APanelAlreadyThereIsKnownAtOnce) {
    setHost(true);
    panelComes();
    TrayWatcher watcher(BusOnly(), nullptr);
    EXPECT_TRUE(watcher.statusNotifierHost());
    EXPECT_TRUE(watcher.available());
}

TEST_F(PrivateBus, APanelThatGoesAndComesBackIsAnnouncedEachTime) {
    setHost(true);
    panelComes();
    TrayWatcher watcher(BusOnly(), nullptr);
    QSignalSpy appeared(&watcher, &TrayWatcher::trayAppeared);
    QSignalSpy vanished(&watcher, &TrayWatcher::trayVanished);
    ASSERT_TRUE(watcher.available());

    panelLeaves();
    ASSERT_TRUE(WaitFor([&] { return vanished.count() == 1; }));
    EXPECT_FALSE(watcher.available());

    panelComes();
    ASSERT_TRUE(WaitFor([&] { return appeared.count() == 1; }));
    EXPECT_TRUE(watcher.available());
    EXPECT_EQ(vanished.count(), 1);
}

TEST_F(PrivateBus, AHostThatIsNeverAnnouncedIsFoundByAskingAgain) {
    panelComes();
    TrayWatcher watcher(BusOnly(), nullptr);
    EXPECT_FALSE(watcher.available());
    setHost(true, /*silently=*/true);
    EXPECT_TRUE(WaitFor([&] { return watcher.available(); }, 5000));
}

// A tray manager on the X server: owns the selection and says so on the root window.
class FakeX11Tray {
public:
    FakeX11Tray() {
        m_connection = xcb_connect(nullptr, &m_screenNumber);
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_selection = Atom("_NET_SYSTEM_TRAY_S" + std::to_string(m_screenNumber));
    }
    ~FakeX11Tray() { xcb_disconnect(m_connection); }
    FakeX11Tray(const FakeX11Tray&) = delete;
    FakeX11Tray& operator=(const FakeX11Tray&) = delete;

    bool ok() const { return !xcb_connection_has_error(m_connection); }

    // Takes the selection with a new window, as a panel that starts does.
    void start() {
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_screen->root, 0, 0, 1, 1,
                          0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(m_connection, m_window, m_selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = m_screen->root;
        message.type = Atom("MANAGER");
        message.data.data32[0] = XCB_CURRENT_TIME;
        message.data.data32[1] = m_selection;
        message.data.data32[2] = m_window;
        xcb_send_event(m_connection, 0, m_screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
    }
    // Ends as a panel that quits or crashes: its window goes.
    void stop() {
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
    }

private:
    xcb_atom_t Atom(const std::string& name) {
        auto* reply = xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    xcb_connection_t* m_connection = nullptr;
    int m_screenNumber = 0;
    xcb_screen_t* m_screen = nullptr;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
};

TEST(TrayWatcherX11, FollowsTheTraySelectionsOwners) {
    TestApplication();
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X server (run through tests/x11/with-x-session.sh)";
    FakeX11Tray tray;
    ASSERT_TRUE(tray.ok());
    TrayWatcher::Sources sources;
    sources.x11Display = QByteArray();
    TrayWatcher watcher(sources, nullptr);
    QSignalSpy appeared(&watcher, &TrayWatcher::trayAppeared);
    QSignalSpy vanished(&watcher, &TrayWatcher::trayVanished);
    EXPECT_FALSE(watcher.available());

    tray.start();
    ASSERT_TRUE(WaitFor([&] { return watcher.xembedTray(); }));
    EXPECT_EQ(appeared.count(), 1);
    EXPECT_FALSE(watcher.statusNotifierHost());

    tray.stop();
    ASSERT_TRUE(WaitFor([&] { return !watcher.available(); }));
    EXPECT_EQ(vanished.count(), 1);

    // The panel restarted: a new owner is a tray that came back.
    tray.start();
    ASSERT_TRUE(WaitFor([&] { return watcher.xembedTray(); }));
    EXPECT_EQ(appeared.count(), 2);

    // A watcher made while a tray is there knows it at once.
    TrayWatcher late(sources, nullptr);
    EXPECT_TRUE(late.xembedTray());
    tray.stop();
}

} // namespace
} // namespace almanix::platform

#include "traywatcher_test.moc"
