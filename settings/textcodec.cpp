// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/textcodec.h"

#include <array>
#include <cstddef>

#include "settings/unicode.h"

namespace almanix {
namespace {

// Code points of the bytes 0x80..0x9F; the unassigned ones keep their own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of one code point, or -1 when Windows-1252 has none.
int ByteOf(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

} // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        AppendUtf8(text, byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte);
    }
    return text;
}

bool FitsWindows1252(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Step step = DecodeUtf8(utf8, at);
        if (!step.valid || ByteOf(step.codePoint) < 0)
            return false;
        at += step.length;
    }
    return true;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Step step = DecodeUtf8(utf8, at);
        const int byte = step.valid ? ByteOf(step.codePoint) : -1;
        bytes += static_cast<char>(byte < 0 ? '?' : byte);
        at += step.length;
    }
    return bytes;
}

bool LooksLikeUtf8(std::string_view bytes) {
    bool nonAscii = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Step step = DecodeUtf8(bytes, at);
        if (!step.valid)
            return false;
        nonAscii = nonAscii || step.codePoint >= 0x80;
        at += step.length;
    }
    return nonAscii;
}

} // namespace almanix
