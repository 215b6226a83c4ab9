// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wakeupwatcher.h"

namespace almanix::platform {

WakeUpWatcher::WakeUpWatcher(const QDBusConnection& bus, QObject* parent) : QObject(parent) {
    if (!bus.isConnected())
        return;
    // Any sender: naming logind would have Qt look up its owner, a call that waits.
    QDBusConnection(bus).connect(QString(), QStringLiteral("/org/freedesktop/login1"),
                                 QStringLiteral("org.freedesktop.login1.Manager"),
                                 QStringLiteral("PrepareForSleep"), this,
                                 SLOT(onPrepareForSleep(bool)));
}

void WakeUpWatcher::onPrepareForSleep(bool sleeping) {
    if (!sleeping)
        emit wokeUp();
}

} // namespace almanix::platform
