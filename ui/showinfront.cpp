// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/showinfront.h"

#include <QWidget>

#include "platform/activationtoken.h"
#include "platform/nativewindow.h"

namespace almanix::ui {

void ShowInFront(QWidget* window) {
    if (platform::OnWayland()) {
        const QString token = platform::TakeActivationToken();
        if (!token.isEmpty()) {
            // Qt's xdg-shell hands this variable's token over at the next activation request.
            qputenv("XDG_ACTIVATION_TOKEN", token.toLatin1());
        } else if (window->isVisible() && !window->isActiveWindow()) {
            // Neither raising nor leaving the minimised state is the client's to do here; a
            // window mapped again is placed and focused by the compositor as a new one.
            window->hide();
        }
    }
    window->setProperty(kShownInFrontProperty, window->property(kShownInFrontProperty).toInt() + 1);
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

bool LostByWindowSystem(const QWidget* window) {
    if (!window->testAttribute(Qt::WA_WState_Created) || !window->internalWinId())
        return false;
    return !platform::NativeWindowExists(window->internalWinId());
}

} // namespace almanix::ui
