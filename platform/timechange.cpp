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
    clockFd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (clockFd_ >= 0 && !ArmClock()) {
        close(clockFd_);
        clockFd_ = -1;
    }
    if (clockFd_ >= 0) {
        clockNotifier_ = new QSocketNotifier(clockFd_, QSocketNotifier::Read, this);
        connect(clockNotifier_, &QSocketNotifier::activated, this,
                &TimeChangeWatcher::OnClockNotice);
    }

    // The zone file is usually replaced (a new link or a rename), so its folder is watched.
    const QFileInfo zone(zoneFile.isEmpty() ? LocalZoneFile() : zoneFile);
    zoneName_ = zone.fileName();
    zoneFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (zoneFd_ >= 0) {
        const QByteArray folder = QFile::encodeName(zone.absolutePath());
        const uint32_t mask = IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_ATTRIB;
        if (inotify_add_watch(zoneFd_, folder.constData(), mask) < 0) {
            close(zoneFd_);
            zoneFd_ = -1;
        } else {
            zoneNotifier_ = new QSocketNotifier(zoneFd_, QSocketNotifier::Read, this);
            connect(zoneNotifier_, &QSocketNotifier::activated, this,
                    &TimeChangeWatcher::OnZoneNotice);
        }
    }
}

TimeChangeWatcher::~TimeChangeWatcher() {
    delete clockNotifier_;
    delete zoneNotifier_;
    if (clockFd_ >= 0)
        close(clockFd_);
    if (zoneFd_ >= 0)
        close(zoneFd_);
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
    return timerfd_settime(clockFd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) ==
           0;
}

void TimeChangeWatcher::OnClockNotice() {
    uint64_t expirations = 0;
    const ssize_t n = read(clockFd_, &expirations, sizeof expirations);
    if (n < 0 && errno == EAGAIN)
        return;
    // ECANCELED: the clock was set. The alarm must be armed again to hear the next time.
    if (!ArmClock()) {
        clockNotifier_->setEnabled(false);
        close(clockFd_);
        clockFd_ = -1;
    }
    tzset();
    emit timeChanged();
}

void TimeChangeWatcher::OnZoneNotice() {
    alignas(inotify_event) char buffer[4096];
    bool ours = false;
    for (;;) {
        const ssize_t n = read(zoneFd_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && QFile::decodeName(event->name) == zoneName_)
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
