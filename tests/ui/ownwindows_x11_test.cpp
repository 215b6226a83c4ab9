// SPDX-License-Identifier: GPL-3.0-or-later
// "Minimiser fenêtres" on a real X server with a window manager (run through
// tests/x11/with-x-session.sh): the program's windows, made without a minimise button as the day
// sheet, the calendar and the converter are, all go down every time, stay in the window
// manager's care, and each comes back when asked for.

#include <QDialog>
#include <QGuiApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/windowminimiser_x11.h"
#include "support/testsupport.h"
#include "ui/ownwindows.h"
#include "ui/showinfront.h"

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11property.h"

namespace almanix::ui {
namespace {

using almanix::testing::TestApplication;
using almanix::testing::WaitFor;

class XView {
public:
    XView() : m_display(XOpenDisplay(nullptr)) {}
    ~XView() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    XView(const XView&) = delete;
    XView& operator=(const XView&) = delete;

    Display* display() const { return m_display; }

    std::vector<unsigned long> property(Window window, const char* name) const {
        XSync(m_display, False);
        return platform::ReadProperty32(m_display, window, XInternAtom(m_display, name, False));
    }
    // ICCCM WM_STATE: 1 normal, 3 iconic; -1 when absent (withdrawn).
    long wmState(Window window) const {
        const auto state = property(window, "WM_STATE");
        return state.empty() ? -1 : static_cast<long>(state.front());
    }
    bool managed(Window window) const {
        for (const unsigned long client :
             property(DefaultRootWindow(m_display), "_NET_CLIENT_LIST_STACKING"))
            if (client == window)
                return true;
        return false;
    }
    bool viewable(Window window) const {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(m_display, window, &attributes) &&
               attributes.map_state == IsViewable;
    }

private:
    Display* m_display;
};

// With an owner that has a window of its own (they are then its transients), and without.
class OwnWindowsOnX11 : public ::testing::TestWithParam<bool> {};

TEST_P(OwnWindowsOnX11, AllGoDownEveryTimeAndEachComesBack) {
    TestApplication();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs Qt's X11 platform";
    XView x;
    ASSERT_NE(x.display(), nullptr);

    // The tray program's main form: hidden, with a window of its own, the owner of the others.
    QWidget mainForm;
    if (GetParam())
        mainForm.winId();
    // As the day sheet, the calendar and the converter are made: no minimise button.
    const Qt::WindowFlags noMinimise =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const char* title : {"Ephéméride", "Calendrier", "Euro"}) {
        auto window = std::make_unique<QWidget>(&mainForm, noMinimise);
        window->setWindowTitle(QString::fromUtf8(title));
        window->resize(240, 160);
        windows.push_back(std::move(window));
    }
    for (int run = 1; run <= 6; ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        for (const auto& window : windows)
            ShowInFront(window.get());
        for (const auto& window : windows) {
            const Window id = window->winId();
            ASSERT_TRUE(WaitFor([&] { return x.wmState(id) == NormalState && x.viewable(id); }))
                << window->windowTitle().toStdString() << " did not come back";
        }

        platform::MinimiseAllWindows();
        MinimiseOwnWindows(&mainForm);

        for (const auto& window : windows) {
            const Window id = window->winId();
            EXPECT_TRUE(WaitFor([&] { return x.wmState(id) == IconicState; }))
                << window->windowTitle().toStdString() << " stayed up";
            EXPECT_TRUE(x.managed(id))
                << window->windowTitle().toStdString() << " left the window manager's care";
            EXPECT_TRUE(WaitFor([&] { return window->isMinimized(); }));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Owner, OwnWindowsOnX11, ::testing::Values(true, false));

} // namespace
} // namespace almanix::ui
