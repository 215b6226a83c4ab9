#pragma once

namespace almanix {

// Days since 1899-12-30 00:00 plus the elapsed fraction of the day.
using TDateTime = double;

// The 80-bit extended real of the x87 unit (64-bit significand).
using Extended = long double;

} // namespace almanix
