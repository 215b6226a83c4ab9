// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the table generators write: C++ source text.

#include <cstdio>
#include <string>

namespace almanix::gen {

// A C++ string literal of s; bytes outside printable ASCII become three-digit octal escapes.
inline std::string Literal(const std::string& s) {
    std::string out = "\"";
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c < 0x7f) {
            out += ch;
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\%03o", c);
            out += esc;
        }
    }
    return out + "\"";
}

} // namespace almanix::gen
