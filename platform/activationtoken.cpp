// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/activationtoken.h"

#include <QGuiApplication>
#include <utility>

namespace almanix::platform {
namespace {

QString& PendingToken() {
    static QString token;
    return token;
}

} // namespace

void SetActivationToken(const QString& token) {
    PendingToken() = token;
}

QString TakeActivationToken() {
    return std::exchange(PendingToken(), QString());
}

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace almanix::platform
