// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A time zone named by its IANA identifier ("Asia/Tokyo"), from the system's zone database
// through QTimeZone: the wall clock of a place other than the session's.

#include <QByteArray>
#include <QTimeZone>

#include "astro/timezone.h"

namespace almanix::platform {

class NamedZone final : public TimeZone {
public:
    explicit NamedZone(const QByteArray& ianaId);

    // False when the system does not know the name; every offset is then 0 (UT).
    bool isValid() const { return m_zone.isValid(); }
    int OffsetAtUt(UtInstant ut) const override;

private:
    QTimeZone m_zone;
};

} // namespace almanix::platform
