// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// EXPECT_NEAR for long double results: GoogleTest's EXPECT_NEAR rounds its arguments to double
// first, which hides every difference finer than double precision.

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>

namespace almanix::testing {

inline ::testing::AssertionResult LongDoubleNear(const char* aText, const char* bText,
                                                 const char* toleranceText, long double a,
                                                 long double b, long double tolerance) {
    const long double difference = std::fabs(a - b);
    // Equal infinities are near; NaN is near nothing.
    if (difference <= tolerance || (!std::isnan(a) && a == b))
        return ::testing::AssertionSuccess();
    std::ostringstream text;
    text << std::setprecision(21) << "The difference between " << aText << " and " << bText
         << " is " << difference << ", which exceeds " << toleranceText << ", where\n"
         << aText << " evaluates to " << a << ",\n"
         << bText << " evaluates to " << b << ", and\n"
         << toleranceText << " evaluates to " << tolerance << ".";
    return ::testing::AssertionFailure() << text.str();
}

} // namespace almanix::testing

#define EXPECT_NEAR_L(a, b, tolerance)                                                             \
    EXPECT_PRED_FORMAT3(::almanix::testing::LongDoubleNear, a, b, tolerance)
