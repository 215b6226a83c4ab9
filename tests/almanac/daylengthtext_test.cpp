// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/daylengthtext.h"

#include <gtest/gtest.h>

namespace almanix {
namespace {

// The day's length in whole minutes and its change to the nearest second.
TEST(DayLengthText, WholeMinutesAndTheChangeToTheSecond) {
    const struct {
        double seconds;
        std::optional<double> change;
        const char* text;
    } cases[] = {
        {29879.9, -91.6, "8 h 17 min (−1 min 32 s)"},
        {58200, 0.4, "16 h 10 min (0 s)"},
        {58200, -0.6, "16 h 10 min (−1 s)"},
        {59.9, 120.2, "0 h 0 min (+2 min)"},
        {86399, 45, "23 h 59 min (+45 s)"},
        {3600, std::nullopt, "1 h 0 min"},
        // The first day after a polar night near the pole, and the first polar day.
        {81092, 81092, "22 h 31 min (+22 h 31 min 32 s)"},
        {86400, 3600, "24 h 0 min (+1 h)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayLengthText(c.seconds, c.change), c.text) << c.seconds;
}

} // namespace
} // namespace almanix
