// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ratios between two benchmarks of the same run, printed after the table.

#include <string>

namespace almanix::bench {

// Registers "numerator / denominator" (benchmark names as Google Benchmark prints them).
bool AddRatio(const std::string& label, const std::string& numerator,
              const std::string& denominator);

} // namespace almanix::bench
