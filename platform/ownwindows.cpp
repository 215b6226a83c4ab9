#include "platform/ownwindows.h"

#include <QApplication>
#include <QWidget>

namespace almanix::platform {

int MinimiseOwnWindows(const QWidget* except) {
    int asked = 0;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window == except || !window->isVisible() || window->isMinimized())
            continue;
        // Menus, tooltips and the like come and go by themselves.
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
            continue;
        window->showMinimized();
        ++asked;
    }
    return asked;
}

} // namespace almanix::platform
