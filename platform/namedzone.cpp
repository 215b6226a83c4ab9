// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/namedzone.h"

#include <QDateTime>

namespace almanix::platform {

NamedZone::NamedZone(const QByteArray& ianaId)
    : m_zone(QTimeZone::isTimeZoneIdAvailable(ianaId) ? QTimeZone(ianaId) : QTimeZone()) {}

int NamedZone::OffsetAtUt(UtInstant ut) const {
    if (!m_zone.isValid())
        return 0;
    return m_zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ut.UnixMilliseconds(), Qt::UTC));
}

} // namespace almanix::platform
