// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Notice that the wall clock moved: the realtime clock was set (by the user, NTP stepping it,
// or a resume from suspend), or the local time zone changed (/etc/localtime, or the zone file
// that TZ names, replaced or rewritten). Nothing is polled: both are kernel notifications.

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace almanix::platform {

class TimeChangeWatcher : public QObject {
    Q_OBJECT
public:
    // zoneFile: the file whose replacement means a new zone; empty for LocalZoneFile().
    explicit TimeChangeWatcher(QObject* parent = nullptr, const QString& zoneFile = QString());
    ~TimeChangeWatcher() override;

    // True when the clock-set notice is armed (false on kernels without it).
    bool WatchesClock() const { return m_clockFd >= 0; }
    // True when the zone file's folder is watched.
    bool WatchesZone() const { return m_zoneFd >= 0; }

    // The file of the local zone: TZ's file when TZ names an absolute path, else /etc/localtime.
    static QString LocalZoneFile();

signals:
    // The clock or the zone changed; the C library's zone data is already reloaded.
    void timeChanged();

private:
    bool ArmClock();
    void OnClockNotice();
    void OnZoneNotice();

    int m_clockFd = -1;
    int m_zoneFd = -1;
    QString m_zoneName;
    QSocketNotifier* m_clockNotifier = nullptr;
    QSocketNotifier* m_zoneNotifier = nullptr;
};

} // namespace almanix::platform
