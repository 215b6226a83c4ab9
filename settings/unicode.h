// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the settings file needs of Unicode: white space, control characters and names compared
// without regard to case. UTF-8 is read and written one code point at a time by almanac/utf8.h.

#include <string_view>

#include "almanac/utf8.h"

namespace almanix {

// Tab to carriage return, the space, U+0085 and Unicode's space, line and paragraph separators.
bool IsWhiteSpace(char32_t codePoint);

// Unicode's control characters (C0, DEL, C1) and the line and paragraph separators: what
// cannot stand inside one line of the file.
bool BreaksLine(char32_t codePoint);

// text without the white space at either end.
std::string_view TrimWhiteSpace(std::string_view text);

// The code point that codePoint folds to (Unicode's simple case folding).
char32_t FoldCase(char32_t codePoint);

// True when a and b are the same once every code point is folded.
bool SameIgnoringCase(std::string_view a, std::string_view b);

} // namespace almanix
