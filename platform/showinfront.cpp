#include "platform/showinfront.h"

#include <QWidget>

namespace almanix::platform {

void ShowInFront(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace almanix::platform
