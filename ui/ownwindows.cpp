// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ownwindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

namespace almanix::ui {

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
        // without the button, as the originals were. Changing the flags hides the window, and
        // showMinimized() maps it again, minimised.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            window->setWindowFlag(Qt::WindowMinimizeButtonHint, true);
        window->showMinimized();
        ++asked;
    }
    return asked;
}

} // namespace almanix::ui
