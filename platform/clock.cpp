// SPDX-License-Identifier: GPL-3.0-or-later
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

TDateTime Date() {
    return std::floor(ToTDateTime(appClock().now()));
}

} // namespace almanix
