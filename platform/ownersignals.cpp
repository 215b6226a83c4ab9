// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ownersignals.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace almanix::platform {

OwnerSignals::OwnerSignals(const QDBusConnection& bus, const QString& service, const QString& path,
                           const QString& interface, QObject* receiver,
                           const QList<Signal>& signalList, QObject* parent)
    : QObject(parent), m_bus(bus), m_path(path), m_interface(interface), m_receiver(receiver),
      m_signals(signalList) {
    if (!m_bus.isConnected())
        return;
    // The bus's own signal: only the bus sends it.
    auto* watcher =
        new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &OwnerSignals::onOwnerChanged);
    const QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                            QStringLiteral("/org/freedesktop/DBus"),
                                                            QStringLiteral("org.freedesktop.DBus"),
                                                            QStringLiteral("GetNameOwner"))
                             << service;
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* c) {
        c->deleteLater();
        const QDBusPendingReply<QString> reply = *c;
        // A change heard meanwhile is newer than this answer.
        if (!m_ownerChangeSeen && reply.isValid())
            listenTo(reply.value());
    });
}

void OwnerSignals::onOwnerChanged(const QString& /*service*/, const QString& /*oldOwner*/,
                                  const QString& newOwner) {
    m_ownerChangeSeen = true;
    listenTo(newOwner);
}

void OwnerSignals::listenTo(const QString& owner) {
    if (owner == m_owner)
        return;
    for (const Signal& s : m_signals) {
        if (!m_owner.isEmpty())
            m_bus.disconnect(m_owner, m_path, m_interface, s.name, m_receiver, s.slot);
        // A unique name (":1.42"): Qt asks the bus for nothing, and the bus's match rule names
        // the sender.
        if (!owner.isEmpty())
            m_bus.connect(owner, m_path, m_interface, s.name, m_receiver, s.slot);
    }
    m_owner = owner;
    emit ownerChanged(m_owner);
}

} // namespace almanix::platform
