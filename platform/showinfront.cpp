#include "platform/showinfront.h"

#include <QGuiApplication>
#include <QWidget>
#include <utility>

namespace almanix::platform {
namespace {

QString& pendingToken() {
    static QString token;
    return token;
}

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void SetActivationToken(const QString& token) {
    pendingToken() = token;
}

void ShowInFront(QWidget* window) {
    if (OnWayland()) {
        const QString token = std::exchange(pendingToken(), QString());
        if (!token.isEmpty()) {
            // Qt's xdg-shell hands this variable's token over at the next activation request.
            qputenv("XDG_ACTIVATION_TOKEN", token.toLatin1());
        } else if (window->isVisible() && !window->isActiveWindow()) {
            // Neither raising nor leaving the minimised state is the client's to do here; a
            // window mapped again is placed and focused by the compositor as a new one.
            window->hide();
        }
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace almanix::platform
