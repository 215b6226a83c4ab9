// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one source of "now" for the whole program; tests put a clock of their own in its place
// (tests/support/fixedclock.h).

#include <QDateTime>

#include "astro/types.h"

namespace almanix {

class Clock {
public:
    virtual ~Clock() = default;
    // The present instant.
    virtual QDateTime now() const = 0;
};

// The clock the program reads: the system clock unless a test installed another.
const Clock& appClock();
// Installs clock (nullptr restores the system clock); the caller keeps ownership.
void setAppClock(const Clock* clock);

// 00:00 of the present day of appClock() on the local wall clock, as a TDateTime: the month
// calendar's reading.
TDateTime Date();

} // namespace almanix
