// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the day sheets write the length of the day and its change against the day before.

#include <optional>
#include <string>

namespace almanix {

// UTF-8: the length in whole minutes, "16 h 10 min", then, when known, its change to the nearest
// second, "16 h 10 min (−1 min 32 s)", "(+2 min)", "(0 s)". Both in seconds.
std::string DayLengthText(double seconds, std::optional<double> changeSeconds);

} // namespace almanix
