// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The 31 largest terms of the IAU 1980 nutation in longitude and obliquity.

#include <cstdint>

namespace almanix {

inline constexpr int kNutationRows = 31;
// Multipliers of D, M, M', F, Omega.
extern const std::int8_t kNutationArguments[kNutationRows][5];
// S0 (0.0001") and S1 (0.00001" per century).
extern const std::int32_t kNutationLongitude[kNutationRows][2];
// C0 (0.0001") and C1 (0.00001" per century).
extern const std::int32_t kNutationObliquity[kNutationRows][2];

} // namespace almanix
