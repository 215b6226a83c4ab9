// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The core (astro/, lunar/, almanac/): no Qt, no clock. Errors: what may be missing carries a
// status (std::optional, an enum); exceptions are only EConvertError (a date the calendar lacks)
// and E_NoRiseSet (the rise and set functions that name it); the day model lets none out.

namespace almanix {

// Days since 1899-12-30 00:00 plus the elapsed fraction of the day.
using TDateTime = double;

// The 80-bit extended real of the x87 unit (64-bit significand).
using Extended = long double;

} // namespace almanix
