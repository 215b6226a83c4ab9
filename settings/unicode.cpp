// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/unicode.h"

#include <algorithm>
#include <iterator>

#include "settings/casefold_table.h"

namespace almanix {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool BreaksLine(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::string_view TrimWhiteSpace(std::string_view text) {
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = DecodeUtf8(text, at);
        if (!step.valid || !IsWhiteSpace(step.codePoint)) {
            begin = std::min(begin, at);
            end = at + step.length;
        }
        at += step.length;
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

char32_t FoldCase(char32_t c) {
    // The last run starting at or before c.
    const auto after =
        std::upper_bound(std::begin(kCaseFoldRuns), std::end(kCaseFoldRuns), c,
                         [](char32_t x, const CaseFoldRun& run) { return x < run.first; });
    if (after == std::begin(kCaseFoldRuns))
        return c;
    const CaseFoldRun& run = *std::prev(after);
    if (c > run.last || (c - run.first) % run.stride != 0)
        return c;
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + run.delta);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const Utf8Step x = DecodeUtf8(a, i);
        const Utf8Step y = DecodeUtf8(b, j);
        // Bytes that are not UTF-8 only match themselves.
        if (x.valid != y.valid || (!x.valid && a[i] != b[j]))
            return false;
        if (x.valid && FoldCase(x.codePoint) != FoldCase(y.codePoint))
            return false;
        i += x.length;
        j += y.length;
    }
    return i == a.size() && j == b.size();
}

} // namespace almanix
