// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Signals of a D-Bus service heard from that service alone. Any client of a bus may send a
// signal with any path and interface; only its sender, the unique name the bus gives it, cannot
// be forged. The owner of the service's well-known name is looked up without waiting, followed
// when it changes, and the signals are asked of the bus from that unique name only: the bus does
// not even hand over the others.

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

namespace almanix::platform {

class OwnerSignals : public QObject {
    Q_OBJECT
public:
    struct Signal {
        QString name;     // "PrepareForSleep"
        const char* slot; // SLOT(onPrepareForSleep(bool)) of the receiver
    };

    // The signals of interface at path sent by the owner of service, to receiver's slots.
    // Without a bus, never a signal.
    OwnerSignals(const QDBusConnection& bus, const QString& service, const QString& path,
                 const QString& interface, QObject* receiver, const QList<Signal>& signalList,
                 QObject* parent = nullptr);

    // The unique name heard, empty while the service has no owner or it is not known yet.
    const QString& owner() const { return m_owner; }

signals:
    // The owner is known, or changed; heard from now on.
    void ownerChanged(const QString& owner);

private slots:
    void onOwnerChanged(const QString& service, const QString& oldOwner, const QString& newOwner);

private:
    void listenTo(const QString& owner);

    QDBusConnection m_bus;
    QString m_path;
    QString m_interface;
    QObject* m_receiver;
    QList<Signal> m_signals;
    QString m_owner;
    bool m_ownerChangeSeen = false; // since the first look-up was asked
};

} // namespace almanix::platform
