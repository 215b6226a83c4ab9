// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The end of a suspend: logind's PrepareForSleep(false) on the system bus, when there is one.
// Timers do not count the time the machine slept; whoever waits on the clock looks again.

#include <QDBusConnection>
#include <QObject>

namespace almanix::platform {

class WakeUpWatcher : public QObject {
    Q_OBJECT
public:
    // bus: the system bus, or a private one in tests. Without a bus, never a signal.
    explicit WakeUpWatcher(const QDBusConnection& bus, QObject* parent = nullptr);

signals:
    void wokeUp();

private slots:
    void onPrepareForSleep(bool sleeping);
};

} // namespace almanix::platform
