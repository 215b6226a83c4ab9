// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/numbertext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "settings/unicode.h"

namespace almanix {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text without blanks at either end, or nothing when it holds anything but ASCII.
std::optional<std::string> AsciiTrimmed(std::string_view text) {
    const std::string_view trimmed = TrimWhiteSpace(text);
    for (const char c : trimmed) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    }
    return std::string(trimmed);
}

// An amount cut at its separators: runs of digits, and between two runs a ' ', '.' or ','.
struct AmountPieces {
    std::vector<std::string> runs;
    std::vector<char> separators;
};

std::optional<AmountPieces> CutAmount(std::string_view text) {
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";
    AmountPieces pieces;
    bool afterDigit = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (IsDigit(rest[0])) {
            if (!afterDigit)
                pieces.runs.emplace_back();
            pieces.runs.back() += rest[0];
            afterDigit = true;
            ++i;
            continue;
        }
        char separator = rest[0];
        std::size_t length = 1;
        if (rest.starts_with(kNoBreakSpace)) {
            separator = ' ';
            length = kNoBreakSpace.size();
        } else if (rest.starts_with(kNarrowNoBreakSpace)) {
            separator = ' ';
            length = kNarrowNoBreakSpace.size();
        }
        if (!afterDigit || (separator != ' ' && separator != '.' && separator != ','))
            return std::nullopt;
        pieces.separators.push_back(separator);
        afterDigit = false;
        i += length;
    }
    if (!afterDigit)
        return std::nullopt;
    return pieces;
}

// Whether runs [0, count) are one number of whole units: a single run, or groups of three
// after a first one of one to three digits, all set apart by the same separator.
bool AreThousandGroups(const AmountPieces& pieces, std::size_t count) {
    for (std::size_t k = 1; k < count; ++k) {
        if (pieces.runs[k].size() != 3 || pieces.separators[k - 1] != pieces.separators[0])
            return false;
    }
    return count == 1 || pieces.runs[0].size() <= 3;
}

} // namespace

std::optional<double> ParseFrenchAmount(std::string_view text) {
    const auto pieces = CutAmount(TrimWhiteSpace(text));
    if (!pieces)
        return std::nullopt;
    const std::vector<char>& separators = pieces->separators;
    const std::size_t runs = pieces->runs.size();
    const auto count = [&](char c) { return std::ranges::count(separators, c); };
    std::size_t wholeRuns = runs; // the runs before the decimal separator
    if (count(',') > 0) {
        if (count(',') > 1 || separators.back() != ',')
            return std::nullopt;
        wholeRuns = runs - 1;
    } else if (count('.') > 0) {
        const bool pointsSetGroupsApart =
            count(' ') == 0 && pieces->runs[0].front() != '0' && AreThousandGroups(*pieces, runs);
        if (!pointsSetGroupsApart) {
            if (count('.') > 1 || separators.back() != '.')
                return std::nullopt;
            wholeRuns = runs - 1;
        }
    }
    if (!AreThousandGroups(*pieces, wholeRuns))
        return std::nullopt;
    std::string digits;
    for (std::size_t k = 0; k < runs; ++k) {
        if (k == wholeRuns)
            digits += '.';
        digits += pieces->runs[k];
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseFloatText(std::string_view text) {
    const auto ascii = AsciiTrimmed(text);
    if (!ascii)
        return std::nullopt;
    std::string s = *ascii;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    if (s[0] == '+')
        s.erase(0, 1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParseIntegerText(std::string_view text) {
    const auto ascii = AsciiTrimmed(text);
    if (!ascii || ascii->empty())
        return std::nullopt;
    const std::string& s = *ascii;
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    } else if (i < s.size() && s[i] == '$') {
        base = 16;
        i += 1;
    }
    if (i == s.size())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    std::int64_t value = 0;
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    } else {
        if (magnitude > 0x80000000ull)
            return std::nullopt;
        value = static_cast<std::int64_t>(magnitude);
    }
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::variant<double, Problem> ParseRate(std::string_view text) {
    const auto number = ParseFloatText(text);
    if (!number)
        return Problem{ProblemCode::RateNotANumber, std::string(text)};
    if (*number <= 0)
        return Problem{ProblemCode::RateNotPositive, std::string(text)};
    if (*number < kRateMin || *number > kRateMax)
        return Problem{ProblemCode::RateOutOfRange, std::string(text)};
    return *number;
}

std::string FormatFixed(double value, int decimals) {
    // Every digit of the double first (1074 decimals are enough for the smallest), so that a
    // value exactly halfway is seen as such.
    constexpr int kExactDecimals = 1074;
    std::array<char, 2 + 309 + 1 + kExactDecimals> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, kExactDecimals);
    if (ec != std::errc())
        return {};
    std::string text(buffer.data(), end);
    const std::size_t point = text.find('.');
    if (point == std::string::npos) // infinity or NaN
        return text;
    const std::size_t cut = point + 1 + static_cast<std::size_t>(decimals);
    const bool roundUp = text[cut] >= '5';
    text.resize(decimals > 0 ? cut : point);
    if (roundUp) {
        std::size_t i = text.size();
        while (i > 0) {
            char& c = text[--i];
            if (c == '.')
                continue;
            if (c == '-') {
                ++i;
                break;
            }
            if (c != '9') {
                ++c;
                return text;
            }
            c = '0';
        }
        text.insert(i, 1, '1'); // all nines: one more digit in front
    }
    return text;
}

std::string FormatRate(double rate) {
    return FormatFixed(rate, kRateDecimals);
}

} // namespace almanix
