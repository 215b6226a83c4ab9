// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wakeupwatcher.h"

#include <QTimer>

#include "platform/ownersignals.h"

namespace almanix::platform {
namespace {

// Wake-ups told within this time of the first are the same one: the machine cannot sleep and
// wake again so soon.
constexpr int kSameMomentMsecs = 500;

} // namespace

WakeUpWatcher::WakeUpWatcher(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_wokeUp(new QTimer(this)) {
    m_wokeUp->setSingleShot(true);
    m_wokeUp->setInterval(kSameMomentMsecs);
    connect(m_wokeUp, &QTimer::timeout, this, &WakeUpWatcher::wokeUp);
    if (!bus.isConnected())
        return;
    m_logind = new OwnerSignals(
        bus, QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), this,
        {{QStringLiteral("PrepareForSleep"), SLOT(onPrepareForSleep(bool))}}, this);
}

QString WakeUpWatcher::logindOwner() const {
    return m_logind ? m_logind->owner() : QString();
}

void WakeUpWatcher::onPrepareForSleep(bool sleeping) {
    if (!sleeping && !m_wokeUp->isActive())
        m_wokeUp->start();
}

} // namespace almanix::platform
