// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/trayhost.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/traywatcher.h"

namespace almanix {
namespace {

void EnsureApplication() {
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "trayhost_test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

void RunEventsFor(int msecs) {
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec();
}

// Trays that come and go when the test says.
class FakeTrays : public platform::TrayWatcher {
public:
    FakeTrays() : TrayWatcher(Sources{}, nullptr) {}
    using TrayWatcher::setStatusNotifierHost;
    using TrayWatcher::setXEmbedOwner;
};

class Host : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override {
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        m_picture = QIcon(picture);
        m_menu.addAction(QStringLiteral("&Quitter"));
    }

    // A host with the picture, tooltip and menu set before any tray, as the main form does.
    std::unique_ptr<TrayHost> MakeHost(int waitMs = 50, int lostWaitMs = 60000) {
        TrayHost::Options options;
        options.watcher = &m_trays;
        options.noTrayWait = std::chrono::milliseconds(waitMs);
        options.lostTrayWait = std::chrono::milliseconds(lostWaitMs);
        options.report = [this](const QString& line) { m_reports << line; };
        auto host = std::make_unique<TrayHost>(options, nullptr);
        host->setIcon(m_picture);
        host->setToolTip(QStringLiteral("Almanix : 13/12/2026"));
        host->setContextMenu(&m_menu);
        return host;
    }

    void ExpectIconAsSet(const TrayHost& host) {
        ASSERT_NE(host.trayIcon(), nullptr);
        EXPECT_EQ(host.trayIcon()->toolTip(), "Almanix : 13/12/2026");
        EXPECT_EQ(host.trayIcon()->contextMenu(), &m_menu);
        EXPECT_EQ(host.trayIcon()->icon().cacheKey(), m_picture.cacheKey());
    }

    FakeTrays m_trays;
    QMenu m_menu;
    QIcon m_picture;
    QStringList m_reports;
};

TEST_F(Host, WithoutATrayTheDaySheetOpensAfterTheWaitAndTheIconComesLater) {
    auto host = MakeHost();
    QSignalSpy daySheet(host.get(), &TrayHost::daySheetRequested);
    host->show();
    EXPECT_EQ(host->trayIcon(), nullptr); // Qt would settle for no tray at all
    EXPECT_EQ(host->kind(), TrayHost::Kind::None);
    ASSERT_TRUE(daySheet.wait(2000));
    EXPECT_EQ(m_reports, QStringList{TrayHost::NoTrayMessage()});
    EXPECT_TRUE(m_reports[0].contains("aucune zone de notification trouvée"));

    m_trays.setStatusNotifierHost(true);
    ExpectIconAsSet(*host);
    EXPECT_EQ(host->kind(), TrayHost::Kind::StatusNotifier);
    RunEventsFor(150);
    EXPECT_EQ(daySheet.count(), 1);
}

TEST_F(Host, ATrayThereAtStartGetsTheIconAtOnceAndNoDaySheet) {
    m_trays.setXEmbedOwner(0x600001);
    auto host = MakeHost();
    QSignalSpy daySheet(host.get(), &TrayHost::daySheetRequested);
    host->show();
    ExpectIconAsSet(*host);
    EXPECT_EQ(host->kind(), TrayHost::Kind::XEmbed);
    RunEventsFor(150);
    EXPECT_EQ(daySheet.count(), 0);
    EXPECT_TRUE(m_reports.isEmpty());
}

// A left click asks for the day sheet on a D-Bus tray (which draws the menu itself, on a right
// click) and opens the menu on an X11 tray; other clicks do nothing of ours.
TEST_F(Host, ALeftClickDependsOnTheKindOfTray) {
    const struct {
        bool dbus;
        QSystemTrayIcon::ActivationReason reason;
        int daySheets;
        bool menuOpens;
    } cases[] = {
        {true, QSystemTrayIcon::Trigger, 1, false},
        {true, QSystemTrayIcon::Context, 0, false},
        {true, QSystemTrayIcon::MiddleClick, 0, false},
        {true, QSystemTrayIcon::DoubleClick, 0, false},
        {false, QSystemTrayIcon::Trigger, 0, true},
        {false, QSystemTrayIcon::DoubleClick, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dbus " << c.dbus << ", reason " << c.reason);
        FakeTrays trays;
        if (c.dbus)
            trays.setStatusNotifierHost(true);
        else
            trays.setXEmbedOwner(0x600001);
        TrayHost::Options options;
        options.watcher = &trays;
        TrayHost host(options, nullptr);
        host.setContextMenu(&m_menu);
        host.show();
        ASSERT_NE(host.trayIcon(), nullptr);
        QSignalSpy daySheet(&host, &TrayHost::daySheetRequested);
        emit host.trayIcon()->activated(c.reason);
        EXPECT_EQ(daySheet.count(), c.daySheets);
        EXPECT_EQ(m_menu.isVisible(), c.menuOpens);
        m_menu.hide();
    }
}

TEST_F(Host, ATrayThatComesBackGetsANewIconWithEverythingKept) {
    m_trays.setStatusNotifierHost(true);
    auto host = MakeHost(60000);
    host->show();
    QPointer<QSystemTrayIcon> first = host->trayIcon();
    ASSERT_FALSE(first.isNull());

    m_trays.setStatusNotifierHost(false);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(host->trayIcon(), nullptr);
    host->setToolTip(QStringLiteral("Almanix : 13/12/2026")); // kept while there is no icon
    host->setIcon(m_picture);

    // Another kind of tray now: Qt keeps the kind it chose first, and so do we.
    m_trays.setXEmbedOwner(0x600001);
    ExpectIconAsSet(*host);
    EXPECT_EQ(host->kind(), TrayHost::Kind::StatusNotifier);
    EXPECT_TRUE(m_reports.isEmpty());
}

// A panel that restarts takes a few seconds to come back: the day sheet must not pop up meanwhile.
TEST_F(Host, ATrayThatWasThereIsGivenTheLongerWaitBeforeTheDaySheetOpens) {
    m_trays.setStatusNotifierHost(true);
    auto host = MakeHost(50, 600);
    QSignalSpy daySheet(host.get(), &TrayHost::daySheetRequested);
    host->show();
    m_trays.setStatusNotifierHost(false);
    RunEventsFor(300);
    EXPECT_EQ(daySheet.count(), 0);
    ASSERT_TRUE(daySheet.wait(2000));
    EXPECT_EQ(m_reports, QStringList{TrayHost::NoTrayMessage()});

    // Back within the wait: no day sheet at all.
    m_trays.setStatusNotifierHost(true);
    m_trays.setStatusNotifierHost(false);
    RunEventsFor(300);
    m_trays.setStatusNotifierHost(true);
    RunEventsFor(500);
    EXPECT_EQ(daySheet.count(), 1);
}

TEST(TrayHostWait, TakenFromTheEnvironmentWhenItHoldsMilliseconds) {
    const QByteArray saved = qgetenv("ALMANIX_NO_TRAY_WAIT_MS");
    const struct {
        const char* value;
        long long expected;
    } cases[] = {{"1500", 1500}, {"0", 0}, {"abc", 10000}, {"-5", 10000}, {nullptr, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            qputenv("ALMANIX_NO_TRAY_WAIT_MS", c.value);
        else
            qunsetenv("ALMANIX_NO_TRAY_WAIT_MS");
        EXPECT_EQ(TrayHost::DefaultNoTrayWait().count(), c.expected);
        EXPECT_EQ(TrayHost::DefaultLostTrayWait().count(), std::max(60000LL, c.expected));
    }
    if (saved.isNull())
        qunsetenv("ALMANIX_NO_TRAY_WAIT_MS");
    else
        qputenv("ALMANIX_NO_TRAY_WAIT_MS", saved);
}

} // namespace
} // namespace almanix
