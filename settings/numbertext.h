// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers as the program reads and writes them in text: always with "." as the decimal
// separator and without grouping, whatever the user's locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "settings/problem.h"

namespace almanix {

// A decimal number: optional blanks, an optional sign, digits with at most one ".", an
// optional exponent, optional blanks. Empty text, "nan", "inf" and overflows are not numbers.
std::optional<double> ParseFloatText(std::string_view text);

// An amount as the French write it, in UTF-8: a comma before the decimals, groups of three
// digits set apart by spaces (plain, no-break or narrow no-break) or by points. A point is the
// decimal point only where it cannot set a group apart ("12.5", "0.500", "1 000.5"); "1.000"
// is a thousand. Blanks around; no sign. Anything else is not an amount.
std::optional<double> ParseFrenchAmount(std::string_view text);

// A 32-bit integer in decimal, or in hexadecimal after "0x", "0X" or "$" (up to eight digits,
// taken as the 32-bit pattern they spell). Nothing else around the number but blanks.
std::optional<std::int32_t> ParseIntegerText(std::string_view text);

// The decimals a rate is written with, and the range of a plausible rate: from the smallest
// those decimals show to a million units per euro.
inline constexpr int kRateDecimals = 5;
inline constexpr double kRateMin = 0.00001;
inline constexpr double kRateMax = 1000000.0;

// A rate (units of the other currency per euro): a number as ParseFloatText reads it, from
// kRateMin to kRateMax; else the problem (RateNotANumber, RateNotPositive or RateOutOfRange,
// with the text).
std::variant<double, Problem> ParseRate(std::string_view text);

// value with `decimals` decimals ("0.00000" for 5), halves rounded away from zero.
std::string FormatFixed(double value, int decimals);

// A rate as the file keeps it when no text was typed for it: "0.00000".
std::string FormatRate(double rate);

} // namespace almanix
