#include "platform/clock.h"

#include <cmath>

namespace almanix {
namespace {

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

const SystemClock systemClock;
const Clock* installed = nullptr;

const QDate kEpoch(1899, 12, 30);

} // namespace

const Clock& appClock() {
    return installed ? *installed : systemClock;
}

void setAppClock(const Clock* clock) {
    installed = clock;
}

TDateTime ToTDateTime(const QDateTime& instant) {
    const QDateTime local = instant.toLocalTime();
    const double days = static_cast<double>(kEpoch.daysTo(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / 86400000.0;
    return days + fraction;
}

QDateTime FromTDateTime(TDateTime t) {
    const double whole = std::floor(t);
    const qint64 msecs = std::llround((t - whole) * 86400000.0);
    const QDate date = kEpoch.addDays(static_cast<qint64>(whole));
    if (msecs >= 86400000)
        return QDateTime(date.addDays(1), QTime(0, 0));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

QDateTime UtcFromTDateTime(TDateTime ut) {
    const QDateTime epoch(kEpoch, QTime(0, 0), Qt::UTC);
    return epoch.addMSecs(std::llround(ut * 86400000.0));
}

TDateTime Date() {
    return std::floor(Now());
}

TDateTime Now() {
    return ToTDateTime(appClock().now());
}

} // namespace almanix
