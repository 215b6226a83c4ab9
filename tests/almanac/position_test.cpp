#include "almanac/position.h"

#include <gtest/gtest.h>

namespace almanix {
namespace {

TEST(ObserverPosition, MinutesTakeTheSignOfTheDegrees) {
    const struct {
        int degrees, minutes;
        long double expected;
    } cases[] = {{48, 50, 48.0L + 50.0L / 60},
                 {-2, 20, -2.0L - 20.0L / 60},
                 {-1, 40, -1.0L - 40.0L / 60},
                 {0, -30, -0.5L},
                 {0, 30, 0.5L},
                 {-2, -20, -2.0L - 20.0L / 60},
                 {139, 41, 139.0L + 41.0L / 60}};
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(DegreesMinutesToDecimal(c.degrees, c.minutes)),
                    static_cast<double>(c.expected), 1e-12)
            << c.degrees << " " << c.minutes;
}

} // namespace
} // namespace almanix
