#include "ui/showinfront.h"

#include <QWidget>

namespace almanix::ui {

void ShowInFront(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace almanix::ui
