// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The session's time zone, the one that local times are shown in.

#include "astro/timezone.h"

namespace almanix::platform {

// Qt's QTimeZone::systemTimeZone(), asked afresh at each question: a change of TZ or of the
// system's zone applies at once. Where Qt cannot name the zone, its local time decides.
const TimeZone& SystemZone();

} // namespace almanix::platform
