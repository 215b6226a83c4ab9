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
    bool hostRegistered() const { return host_; }
    // silently: as a watcher that announces nothing
    void setHost(bool host, bool silently = false) {
        host_ = host;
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
    bool host_ = false;
};

// A dbus-daemon for the test program, and the panel's connection to it.
class PrivateBus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TestApplication();
        daemon_ = new QProcess;
        daemon_->start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        if (!daemon_->waitForStarted(5000) || !daemon_->waitForReadyRead(5000))
            return;
        address_ = QString::fromUtf8(daemon_->readLine().trimmed());
    }
    static void TearDownTestSuite() {
        QDBusConnection::disconnectFromBus(QStringLiteral("watcher-side"));
        if (daemon_) {
            daemon_->kill();
            daemon_->waitForFinished();
        }
        delete daemon_;
        daemon_ = nullptr;
    }

    void SetUp() override {
        if (address_.isEmpty())
            GTEST_SKIP() << "no dbus-daemon (scripts/install-deps.sh)";
        ++round_;
        panelName_ = QStringLiteral("panel-%1").arg(round_);
        ASSERT_TRUE(panel().isConnected());
        panelThread_.start();
        anchor_.moveToThread(&panelThread_);
        InPanelThread([this] { fake_ = new FakeWatcher; });
    }
    void TearDown() override {
        if (fake_) {
            panelLeaves();
            InPanelThread([this] { delete fake_; });
        }
        QDBusConnection::disconnectFromBus(panelName_);
        panelThread_.quit();
        panelThread_.wait();
    }

    void InPanelThread(const std::function<void()>& work) {
        QMetaObject::invokeMethod(&anchor_, work, Qt::BlockingQueuedConnection);
    }

    QDBusConnection panel() { return QDBusConnection::connectToBus(address_, panelName_); }
    static QDBusConnection watcherSide() {
        return QDBusConnection::connectToBus(address_, QStringLiteral("watcher-side"));
    }

    void panelComes() {
        bool registered = false;
        InPanelThread([&] {
            registered = panel().registerObject(QStringLiteral("/StatusNotifierWatcher"), fake_,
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
        InPanelThread([=, this] { fake_->setHost(host, silently); });
    }

    TrayWatcher::Sources BusOnly() {
        TrayWatcher::Sources sources;
        sources.bus = watcherSide();
        return sources;
    }

    static inline QProcess* daemon_ = nullptr;
    static inline QString address_;
    static inline int round_ = 0;
    QString panelName_;
    QThread panelThread_;
    QObject anchor_; // lives in the panel's thread
    FakeWatcher* fake_ = nullptr;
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
        connection_ = xcb_connect(nullptr, &screenNumber_);
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        selection_ = Atom("_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber_));
    }
    ~FakeX11Tray() { xcb_disconnect(connection_); }
    FakeX11Tray(const FakeX11Tray&) = delete;
    FakeX11Tray& operator=(const FakeX11Tray&) = delete;

    bool ok() const { return !xcb_connection_has_error(connection_); }

    // Takes the selection with a new window, as a panel that starts does.
    void start() {
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen_->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(connection_, window_, selection_, XCB_CURRENT_TIME);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = screen_->root;
        message.type = Atom("MANAGER");
        message.data.data32[0] = XCB_CURRENT_TIME;
        message.data.data32[1] = selection_;
        message.data.data32[2] = window_;
        xcb_send_event(connection_, 0, screen_->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }
    // Ends as a panel that quits or crashes: its window goes.
    void stop() {
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
    }

private:
    xcb_atom_t Atom(const std::string& name) {
        auto* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    xcb_connection_t* connection_ = nullptr;
    int screenNumber_ = 0;
    xcb_screen_t* screen_ = nullptr;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_window_t window_ = XCB_WINDOW_NONE;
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
