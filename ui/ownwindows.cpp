// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ownwindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>

namespace almanix::ui {
namespace {

constexpr std::chrono::milliseconds kHintsReadWait{100};
// How many times a window the window manager has not yet iconified is asked again.
constexpr int kMinimiseTries = 10;

// Minimises the window once the window manager has had time to read its hints, and asks again
// while it stays up: a window manager may still be busy with the hints at the first request.
void MinimiseOnceReady(QPointer<QWidget> window, int triesLeft) {
    QTimer::singleShot(kHintsReadWait, window, [window, triesLeft] {
        if (!window || !window->isVisible() || window->isMinimized())
            return;
        window->showMinimized();
        if (triesLeft > 1)
            MinimiseOnceReady(window, triesLeft - 1);
    });
}

} // namespace

int MinimiseOwnWindows(const QWidget* except) {
    int asked = 0;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window == except || !window->isVisible() || window->isMinimized())
            continue;
        // Menus, tooltips and the like come and go by themselves; a window that bypasses the
        // window manager is no window of the user's (the X11 tray icon is one).
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
            window->windowFlags().testFlag(Qt::BypassWindowManagerHint))
            continue;
        // An X11 window manager minimises only the windows whose hints offer it; ours are made
        // without the button, as the originals were. The hint goes to the window as it is: the
        // widget's own setWindowFlag() would unmap it, and a window unmapped while the window
        // manager iconifies it may be lost from the taskbar or stay up.
        if (QGuiApplication::platformName() == QLatin1String("xcb") &&
            !window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint)) {
            window->overrideWindowFlags(window->windowFlags() | Qt::WindowMinimizeButtonHint);
            if (QWindow* handle = window->windowHandle())
                handle->setFlags(window->windowFlags());
            MinimiseOnceReady(window, kMinimiseTries);
            ++asked;
            continue;
        }
        window->showMinimized();
        ++asked;
    }
    return asked;
}

} // namespace almanix::ui
