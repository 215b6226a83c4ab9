// SPDX-License-Identifier: GPL-3.0-or-later
// The quick commands on a real X server with a window manager (run through
// tests/x11/with-x-session.sh): minimising windows and opening the help page.

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "platform/helppage.h"
#include "platform/sessionenvironment.h"
#include "platform/windowminimiser_x11.h"
#include "support/testsupport.h"

// Xlib last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11property.h"

namespace almanix::platform {
namespace {

using almanix::testing::ArgvRecorderScript;
using almanix::testing::ReadRecordedArgv;
using almanix::testing::TestApplication;
using almanix::testing::WaitFor;
using almanix::testing::WriteExecutable;

// The test's own view of the X server, to watch the windows' states.
class XView {
public:
    XView() : m_display(XOpenDisplay(nullptr)) {
        // Iconify requests go to the root window for the window manager; we see them too.
        if (m_display)
            XSelectInput(m_display, root(), SubstructureNotifyMask);
    }
    ~XView() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    XView(const XView&) = delete;
    XView& operator=(const XView&) = delete;

    Display* display() const { return m_display; }
    Window root() const { return DefaultRootWindow(m_display); }
    Atom atom(const char* name) const { return XInternAtom(m_display, name, False); }

    std::vector<unsigned long> property(Window window, const char* name) const {
        return platform::ReadProperty32(m_display, window, atom(name));
    }

    std::vector<unsigned long> clients() const {
        return property(root(), "_NET_CLIENT_LIST_STACKING");
    }

    // The managed window whose WM_CLASS instance is name (0 if none yet).
    Window clientNamed(const QByteArray& name) const {
        for (const unsigned long client : clients()) {
            XClassHint hint{};
            if (!XGetClassHint(m_display, client, &hint))
                continue;
            const bool match = hint.res_name && name == hint.res_name;
            XFree(hint.res_name);
            XFree(hint.res_class);
            if (match)
                return client;
        }
        return 0;
    }

    // ICCCM WM_STATE: 1 normal, 3 iconic; -1 when absent.
    long wmState(Window window) const {
        XSync(m_display, False);
        const auto state = property(window, "WM_STATE");
        return state.empty() ? -1 : static_cast<long>(state.front());
    }

    bool viewable(Window window) const {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(m_display, window, &attributes) &&
               attributes.map_state == IsViewable;
    }

    // The windows for which an iconify request (WM_CHANGE_STATE) went out since the last call.
    std::vector<Window> iconifyRequests() {
        XSync(m_display, False);
        std::vector<Window> asked;
        const Atom changeState = atom("WM_CHANGE_STATE");
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == changeState &&
                event.xclient.data.l[0] == IconicState)
                asked.push_back(event.xclient.window);
        }
        return asked;
    }

    // Asks the window manager to put a window on a desktop (0xFFFFFFFF: all of them) and waits
    // until it has done so.
    bool moveToDesktop(Window window, unsigned long desktop) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atom("_NET_WM_DESKTOP");
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(desktop);
        event.xclient.data.l[1] = 2; // a pager's request
        XSendEvent(m_display, root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XFlush(m_display);
        return WaitFor([&] {
            const auto now = property(window, "_NET_WM_DESKTOP");
            return !now.empty() && now.front() == desktop;
        });
    }

    // A panel-like window of our own, typed as a dock.
    Window makeDock() {
        const Window dock = XCreateSimpleWindow(m_display, root(), 0, 700, 300, 30, 0, 0, 0);
        const Atom dockType = atom("_NET_WM_WINDOW_TYPE_DOCK");
        XChangeProperty(m_display, dock, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&dockType), 1);
        char name[] = "almanixdock";
        char klass[] = "AlmanixDock";
        XClassHint hint{name, klass};
        XSetClassHint(m_display, dock, &hint);
        XMapWindow(m_display, dock);
        XFlush(m_display);
        return dock;
    }

private:
    Display* m_display;
};

class QuickCommandsOnX11 : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(m_x.display());
        // The test session is X11 whatever the machine running the tests says.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("XDG_SESSION_TYPE"));
        SetSessionEnvironment(env);
    }
    void TearDown() override { ResetSessionEnvironment(); }

    // An xmessage window, managed and shown.
    Window startOtherProgram(QProcess& process, const QByteArray& name) {
        process.start(QStringLiteral("xmessage"),
                      {QStringLiteral("-name"), QString::fromLatin1(name),
                       QStringLiteral("Fenêtre d'un autre programme")});
        EXPECT_TRUE(process.waitForStarted(10000));
        Window window = 0;
        EXPECT_TRUE(WaitFor([&] {
            window = m_x.clientNamed(name);
            return window && m_x.wmState(window) == NormalState;
        })) << name.constData();
        return window;
    }

    XView m_x;
};

TEST_F(QuickCommandsOnX11, MinimisesTheShownWindowsOfTheDesktopAndLeavesTheDockAlone) {
    if (QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty())
        GTEST_SKIP() << "xmessage is not installed (x11-utils)";
    ASSERT_TRUE(CanMinimiseWindows());

    // Two windows of another program, one of them on every desktop; a third one elsewhere.
    QProcess first, second, third;
    const Window one = startOtherProgram(first, "almanixtest1");
    const Window sticky = startOtherProgram(second, "almanixtest2");
    const Window elsewhere = startOtherProgram(third, "almanixtest3");
    ASSERT_TRUE(one && sticky && elsewhere);
    ASSERT_TRUE(m_x.moveToDesktop(sticky, 0xFFFFFFFFul));
    ASSERT_TRUE(m_x.moveToDesktop(elsewhere, 1));

    const Window dock = m_x.makeDock();
    ASSERT_TRUE(WaitFor([&] { return m_x.viewable(dock); }));
    // The window manager lists the dock among its clients: only its type keeps it shown.
    ASSERT_TRUE(WaitFor([&] {
        const auto clients = m_x.clients();
        return std::find(clients.begin(), clients.end(), dock) != clients.end();
    }));

    // The program's own windows are minimised too.
    QWidget own;
    own.setWindowTitle(QStringLiteral("Fenêtre d'Almanix"));
    own.resize(200, 100);
    own.show();
    ASSERT_TRUE(WaitFor([&] { return m_x.wmState(own.winId()) == NormalState; }));

    m_x.iconifyRequests();
    MinimiseAllWindows();

    EXPECT_TRUE(WaitFor([&] { return m_x.wmState(one) == IconicState; }));
    EXPECT_TRUE(WaitFor([&] { return m_x.wmState(sticky) == IconicState; }));
    EXPECT_TRUE(WaitFor([&] { return m_x.wmState(own.winId()) == IconicState; }));
    EXPECT_TRUE(WaitFor([&] { return own.isMinimized(); }));
    // Exactly those three were asked: neither the dock nor the window of another desktop.
    std::vector<Window> asked = m_x.iconifyRequests();
    std::sort(asked.begin(), asked.end());
    std::vector<Window> expected{one, sticky, static_cast<Window>(own.winId())};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(asked, expected);
    EXPECT_TRUE(m_x.viewable(dock));
    EXPECT_NE(m_x.wmState(dock), IconicState);
    XDestroyWindow(m_x.display(), dock);
}

TEST_F(QuickCommandsOnX11, AWaylandSessionDisablesMinimising) {
    EXPECT_TRUE(CanMinimiseWindows());
    QProcessEnvironment env = SessionEnvironment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    SetSessionEnvironment(env);
    EXPECT_FALSE(CanMinimiseWindows());
}

TEST_F(QuickCommandsOnX11, HelpOpensThePageInTheDesktopsBrowser) {
    // A stand-in browser: the desktop's opener, first on PATH, recording what it is given.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    ASSERT_TRUE(WriteExecutable(bin.filePath(QStringLiteral("xdg-open")), ArgvRecorderScript()));
    const QString log = bin.filePath(QStringLiteral("argv.log"));
    qputenv("ALMANIX_TEST_LOG", QFile::encodeName(log));
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + qgetenv("PATH"));

    // The page is beside the executable, as in the build tree.
    const QString page = QCoreApplication::applicationDirPath() + QStringLiteral("/almanix.html");
    ASSERT_TRUE(QFile::exists(page)) << page.toStdString();

    const QString found = FindHelpPage(HelpPageCandidates(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(found, page);
    EXPECT_TRUE(OpenPageInBrowser(found));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(log); }));
    const auto argv = ReadRecordedArgv(log);
    ASSERT_TRUE(argv);
    ASSERT_EQ(argv->size(), 2);
    EXPECT_EQ(QUrl(argv->at(1)), QUrl::fromLocalFile(page));
}

} // namespace
} // namespace almanix::platform
