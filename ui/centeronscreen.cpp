// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/centeronscreen.h"

#include <QScreen>
#include <QWidget>

namespace almanix::ui {

void CenterOnScreen(QWidget* window) {
    const QScreen* screen =
        window->parentWidget() ? window->parentWidget()->screen() : window->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace almanix::ui
