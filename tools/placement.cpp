#include "tools/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace almanix {

void PlaceBottomRight(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Before the window manager has framed the window, its frame is its client area.
    const QSize frame = window->frameGeometry().size();
    window->move(area.right() + 1 - frame.width(), area.bottom() + 1 - frame.height());
}

} // namespace almanix
