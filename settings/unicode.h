#pragma once

// UTF-8 text one code point at a time, and what the settings file needs of Unicode: white
// space, control characters and names compared without regard to case.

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
Utf8Step DecodeUtf8(std::string_view text, std::size_t at);

// Appends the UTF-8 form of a valid code point.
void AppendUtf8(std::string& out, char32_t codePoint);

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
