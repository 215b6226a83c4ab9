// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/daylengthtext.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace almanix {
namespace {

// "+1 min 32 s", "−45 s", "+2 min", "0 s"; from an hour on (a polar night ending), "+22 h 31 min
// 32 s".
std::string ChangeText(double seconds) {
    const long long change = std::llround(seconds);
    const long long size = std::llabs(change);
    std::string text = change > 0 ? "+" : change < 0 ? "\u2212" : "";
    const std::pair<long long, const char*> parts[] = {
        {size / 3600, " h"}, {size % 3600 / 60, " min"}, {size % 60, " s"}};
    bool first = true;
    for (const auto& [count, unit] : parts) {
        if (count == 0)
            continue;
        text += (first ? "" : " ") + std::to_string(count) + unit;
        first = false;
    }
    return first ? text + "0 s" : text;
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
