#include "platform/namedzone.h"

#include <QDateTime>

namespace almanix::platform {

NamedZone::NamedZone(const QByteArray& ianaId)
    : zone_(QTimeZone::isTimeZoneIdAvailable(ianaId) ? QTimeZone(ianaId) : QTimeZone()) {}

int NamedZone::OffsetAtUt(DateTime ut) const {
    if (!zone_.isValid())
        return 0;
    return zone_.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ut.UnixMilliseconds(), Qt::UTC));
}

} // namespace almanix::platform
