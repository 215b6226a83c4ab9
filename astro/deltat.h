// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Delta T = TT - UT after the polynomial expressions of Espenak and Meeus, and the passage
// between universal and dynamical time.

#include "astro/types.h"

namespace almanix {

// Decimal year of a TDateTime: the calendar year plus the elapsed fraction of it (2000.0 at
// 2000-01-01 00:00).
Extended DecimalYear(TDateTime t);

// Delta T in seconds for decimal year y: Espenak-Meeus pieces from 1900 to 2150, the
// long-term parabola -20 + 32 u^2 (u = (y - 1820) / 100) before 1900 and after 2150.
Extended DeltaTOfYear(Extended y);

// Delta T in seconds at the UT instant ut (any TDateTime).
Extended DeltaT(TDateTime ut);

// TT instant of the UT instant ut (TDateTime, days).
TDateTime UniversalToDynamical(TDateTime ut);
// UT instant of the TT instant tt (TDateTime, days).
TDateTime DynamicalToUniversal(TDateTime tt);

} // namespace almanix
