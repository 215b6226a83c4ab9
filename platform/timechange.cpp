// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/timechange.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <limits>
#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace almanix::platform {

TimeChangeWatcher::TimeChangeWatcher(QObject* parent, const QString& zoneFile) : QObject(parent) {
    m_clockFd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_clockFd >= 0 && !ArmClock()) {
        close(m_clockFd);
        m_clockFd = -1;
    }
    if (m_clockFd >= 0) {
        m_clockNotifier = new QSocketNotifier(m_clockFd, QSocketNotifier::Read, this);
        connect(m_clockNotifier, &QSocketNotifier::activated, this,
                &TimeChangeWatcher::OnClockNotice);
    }

    // The zone file is usually replaced (a new link or a rename), so its folder is watched.
    const QFileInfo zone(zoneFile.isEmpty() ? LocalZoneFile() : zoneFile);
    m_zoneName = zone.fileName();
    m_zoneFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_zoneFd >= 0) {
        const QByteArray folder = QFile::encodeName(zone.absolutePath());
        const uint32_t mask = IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_ATTRIB;
        if (inotify_add_watch(m_zoneFd, folder.constData(), mask) < 0) {
            close(m_zoneFd);
            m_zoneFd = -1;
        } else {
            m_zoneNotifier = new QSocketNotifier(m_zoneFd, QSocketNotifier::Read, this);
            connect(m_zoneNotifier, &QSocketNotifier::activated, this,
                    &TimeChangeWatcher::OnZoneNotice);
        }
    }
}

TimeChangeWatcher::~TimeChangeWatcher() {
    delete m_clockNotifier;
    delete m_zoneNotifier;
    if (m_clockFd >= 0)
        close(m_clockFd);
    if (m_zoneFd >= 0)
        close(m_zoneFd);
}

QString TimeChangeWatcher::LocalZoneFile() {
    QString tz = qEnvironmentVariable("TZ");
    if (tz.startsWith(u':'))
        tz.remove(0, 1);
    if (tz.startsWith(u'/'))
        return tz;
    return QStringLiteral("/etc/localtime");
}

// An alarm that never rings in practice, whose only job is to be cancelled when the realtime
// clock is set.
bool TimeChangeWatcher::ArmClock() {
    itimerspec far{};
    far.it_value.tv_sec = std::numeric_limits<time_t>::max();
    return timerfd_settime(m_clockFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) ==
           0;
}

void TimeChangeWatcher::OnClockNotice() {
    uint64_t expirations = 0;
    const ssize_t n = read(m_clockFd, &expirations, sizeof expirations);
    if (n < 0 && errno == EAGAIN)
        return;
    // ECANCELED: the clock was set. The alarm must be armed again to hear the next time.
    if (!ArmClock()) {
        m_clockNotifier->setEnabled(false);
        close(m_clockFd);
        m_clockFd = -1;
    }
    tzset();
    emit timeChanged();
}

void TimeChangeWatcher::OnZoneNotice() {
    alignas(inotify_event) char buffer[4096];
    bool ours = false;
    for (;;) {
        const ssize_t n = read(m_zoneFd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && QFile::decodeName(event->name) == m_zoneName)
                ours = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (!ours)
        return;
    tzset();
    emit timeChanged();
}

} // namespace almanix::platform
