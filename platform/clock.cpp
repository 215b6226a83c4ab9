#include "platform/clock.h"

#include <cmath>

#include "platform/qtdates.h"

namespace almanix {
namespace {

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

const SystemClock systemClock;
const Clock* installed = nullptr;

} // namespace

const Clock& appClock() {
    return installed ? *installed : systemClock;
}

void setAppClock(const Clock* clock) {
    installed = clock;
}

TDateTime Now() {
    return ToTDateTime(appClock().now());
}

TDateTime Date() {
    return std::floor(Now());
}

} // namespace almanix
