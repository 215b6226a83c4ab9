// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading and writing UTF-8 one code point at a time.

#include <cstddef>
#include <string>
#include <string_view>

namespace almanix {

struct Utf8Step {
    char32_t codePoint; // U+FFFD when the bytes are not valid UTF-8
    std::size_t length; // bytes read, at least 1
    bool valid;
};

// The code point that starts at byte `at` of `text` (at < text.size()). Overlong forms,
// surrogates and values above U+10FFFF are invalid; an invalid sequence counts as one byte.
inline Utf8Step DecodeUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    const Utf8Step invalid{U'\uFFFD', 1, false};
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t n;
    char32_t cp;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        n = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return invalid;
    }
    if (at + n > text.size())
        return invalid;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return invalid;
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return invalid;
    return {cp, n, true};
}

// Appends the UTF-8 form of a valid code point.
inline void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace almanix
