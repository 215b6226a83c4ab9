// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/daylengthtext.h"

#include <cmath>
#include <cstdlib>

namespace almanix {
namespace {

// "+1 min 32 s", "−45 s", "+2 min", "0 s".
std::string ChangeText(double seconds) {
    const long long change = std::llround(seconds);
    const long long size = std::llabs(change);
    std::string text = change > 0 ? "+" : change < 0 ? "\u2212" : "";
    if (size >= 60)
        text += std::to_string(size / 60) + " min";
    if (size >= 60 && size % 60 != 0)
        text += ' ';
    if (size < 60 || size % 60 != 0)
        text += std::to_string(size % 60) + " s";
    return text;
}

} // namespace

std::string DayLengthText(double seconds, std::optional<double> changeSeconds) {
    const auto minutes = static_cast<long long>(std::floor(seconds / 60));
    std::string text = std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
    if (changeSeconds)
        text += " (" + ChangeText(*changeSeconds) + ")";
    return text;
}

} // namespace almanix
