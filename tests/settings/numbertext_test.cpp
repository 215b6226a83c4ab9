// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/numbertext.h"

#include <gtest/gtest.h>

namespace almanix {
namespace {

TEST(NumberText, IntegersInDecimalAndHexadecimal) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"48", 48},
        {" -2 ", -2},
        {"+7", 7},
        {"0x1F", 31},
        {"0X10", 16},
        {"$A", 10},
        {"0xFFFFFFFF", -1},
        {"0x100000000", {}},
        {"0x", {}},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", {}},
        {"12abc", {}},
        {"", {}},
        {"4 8", {}},
        {"1.5", {}},
        {"\xC2\xA0"
         "48\xE3\x80\x80",
         48},                     // no-break and ideographic spaces around it
        {"\xD9\xA4\xD9\xA8", {}}, // Arabic-Indic digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIntegerText(c.text), c.value);
    }
}

TEST(NumberText, FloatsUseThePointWhateverTheLocale) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"6.55957", 6.55957}, {" 6.56 ", 6.56}, {"-1", -1.0},     {"+.5", 0.5},
        {"5.", 5.0},          {"1e3", 1000.0},  {"2.5E-1", 0.25}, {"6,55957", {}},
        {"1,000", {}},        {"", {}},         {".", {}},        {"1e", {}},
        {"nan", {}},          {"inf", {}},      {"1e999", {}},    {"0x10", {}},
        {"1e-400", {}},       {"1.2.3", {}},    {"\t7\n", 7.0},   {"7 ", 7.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFloatText(c.text), c.value);
    }
}

TEST(NumberText, AmountsAreReadTheFrenchWay) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12,5", 12.5},
        {"1 234,56", 1234.56},
        {"1\xC2\xA0"
         "234\xE2\x80\xAF"
         "567,8",
         1234567.8},       // no-break and narrow no-break spaces between thousands
        {"1.000", 1000.0}, // a point that can set a group apart does
        {"1.234.567", 1234567.0},
        {"1.000,5", 1000.5},
        {"12.5", 12.5}, // a point that cannot is the decimal point
        {"15.24", 15.24},
        {"0.500", 0.5},
        {"1234.567", 1234.567},
        {"1 000.5", 1000.5},
        {"1000000", 1000000.0},
        {" 42 ", 42.0},
        {"12.3.45", {}},
        {"1,2,3", {}},
        {"1,000.5", {}},
        {"1 23", {}},
        {"12 345.678.9", {}},
        {"1 000.000.000", {}},
        {"1.000 000", {}},
        {"1  000", {}},
        {",5", {}},
        {"5,", {}},
        {".", {}},
        {"", {}},
        {"-5", {}},
        {"1e3", {}},
        {"dix", {}},
        {"1'000", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFrenchAmount(c.text), c.value);
    }
}

TEST(NumberText, ARateIsAPlausiblePositiveNumber) {
    EXPECT_EQ(std::get<double>(ParseRate(" 6.55957")), 6.55957);
    EXPECT_EQ(std::get<double>(ParseRate("0.00001")), 0.00001);
    EXPECT_EQ(std::get<double>(ParseRate("1000000")), 1000000.0);
    const struct {
        const char* text;
        ProblemCode code;
    } refused[] = {
        {"0", ProblemCode::RateNotPositive},        {"-0", ProblemCode::RateNotPositive},
        {"-7", ProblemCode::RateNotPositive},       {"6,56", ProblemCode::RateNotANumber},
        {"", ProblemCode::RateNotANumber},          {"inf", ProblemCode::RateNotANumber},
        {"1e20", ProblemCode::RateOutOfRange},      {"1e-300", ProblemCode::RateOutOfRange},
        {"1000000.5", ProblemCode::RateOutOfRange}, {"0.000009", ProblemCode::RateOutOfRange},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(std::get<Problem>(ParseRate(c.text)), (Problem{c.code, c.text}));
    }
}

// Halves go up, as the program always wrote them: 0.015625 is exactly halfway between 0.01562
// and 0.01563.
TEST(NumberText, FixedDecimalsRoundHalvesAwayFromZero) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {6.55957, 5, "6.55957"},
        {1.95583, 5, "1.95583"},
        {7, 5, "7.00000"},
        {0.015625, 5, "0.01563"},
        {1.015625, 5, "1.01563"},
        {0.125, 2, "0.13"},
        {2.5, 0, "3"},
        {0.96875, 1, "1.0"},
        {-0.125, 2, "-0.13"},
        {99.5, 0, "100"},
        {1e-7, 5, "0.00000"},
        {0.1, 20, "0.10000000000000000555"},
        {1e21, 5, "1000000000000000000000.00000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
    }
    EXPECT_EQ(FormatRate(6.55957), "6.55957");
}

} // namespace
} // namespace almanix
