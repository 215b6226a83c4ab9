// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/systemzone.h"

#include <QDateTime>
#include <QTimeZone>

namespace almanix::platform {
namespace {

class SystemTimeZone final : public TimeZone {
public:
    int OffsetAtUt(UtInstant ut) const override {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(ut.UnixMilliseconds(), Qt::UTC);
        const QTimeZone zone = QTimeZone::systemTimeZone();
        return zone.isValid() ? zone.offsetFromUtc(at) : at.toLocalTime().offsetFromUtc();
    }
};

} // namespace

const TimeZone& SystemZone() {
    static const SystemTimeZone zone;
    return zone;
}

} // namespace almanix::platform
