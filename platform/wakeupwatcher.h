// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The end of a suspend: logind's PrepareForSleep(false) on the system bus, when there is one,
// heard from logind alone (any user may send a signal of that name). Timers do not count the
// time the machine slept; whoever waits on the clock looks again.

#include <QDBusConnection>
#include <QObject>

class QTimer;

namespace almanix::platform {

class OwnerSignals;

class WakeUpWatcher : public QObject {
    Q_OBJECT
public:
    // bus: the system bus, or a private one in tests. Without a bus, never a signal.
    explicit WakeUpWatcher(const QDBusConnection& bus, QObject* parent = nullptr);

    // The unique name of logind heard, empty until it is known.
    QString logindOwner() const;

signals:
    // Once for any number of wake-ups told within half a second, half a second after the first.
    void wokeUp();

private slots:
    void onPrepareForSleep(bool sleeping);

private:
    OwnerSignals* m_logind = nullptr;
    QTimer* m_wokeUp;
};

} // namespace almanix::platform
