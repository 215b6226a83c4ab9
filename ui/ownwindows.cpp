// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ownwindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <memory>

#include "ui/showinfront.h"

namespace almanix::ui {
namespace {

constexpr std::chrono::milliseconds kHintsReadWait{100};
// How many times a window the window manager has not yet iconified is asked again.
constexpr int kMinimiseTries = 10;

// One window being minimised: whether the window manager has iconified it yet.
struct PendingMinimise {
    QPointer<QWidget> window;
    int shownInFront = 0; // the window's count of ShowInFront() when asked to minimise
    bool iconified = false;
    QMetaObject::Connection watch;
};

void AskAgain(const std::shared_ptr<PendingMinimise>& pending, int triesLeft) {
    QTimer::singleShot(kHintsReadWait, pending->window, [pending, triesLeft] {
        QWidget* window = pending->window;
        // Once iconified, a window shown again is the user's choice: it is left alone.
        if (!window || pending->iconified || !window->isVisible() || window->isMinimized() ||
            window->property(kShownInFrontProperty).toInt() != pending->shownInFront ||
            triesLeft == 0) {
            QObject::disconnect(pending->watch);
            return;
        }
        window->showMinimized();
        AskAgain(pending, triesLeft - 1);
    });
}

// Minimises the window once the window manager has had time to read its hints (or, asked
// already, checks it), and asks again while it stays up: a window manager may still be busy
// with the hints, or with bringing the window forward, at the first request.
void MinimiseOnceReady(QWidget* window, bool askFirst) {
    auto pending = std::make_shared<PendingMinimise>();
    pending->window = window;
    pending->shownInFront = window->property(kShownInFrontProperty).toInt();
    if (QWindow* handle = window->windowHandle())
        pending->watch = QObject::connect(handle, &QWindow::windowStateChanged, window,
                                          [pending](Qt::WindowState state) {
                                              if (state == Qt::WindowMinimized)
                                                  pending->iconified = true;
                                          });
    AskAgain(pending, askFirst ? kMinimiseTries : kMinimiseTries - 1);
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
            MinimiseOnceReady(window, true);
            ++asked;
            continue;
        }
        window->showMinimized();
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            MinimiseOnceReady(window, false);
        ++asked;
    }
    return asked;
}

} // namespace almanix::ui
