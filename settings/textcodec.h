// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two encodings of almanix.ini: Windows-1252 (the format's own) and UTF-8. Text inside the
// program is UTF-8.

#include <string>
#include <string_view>

namespace almanix {

// Decodes Windows-1252 bytes; the five bytes the code page leaves unassigned map to the
// control characters of the same value, so every byte survives a round trip.
std::string Windows1252ToUtf8(std::string_view bytes);

// True when every code point of the UTF-8 text has a Windows-1252 byte.
bool FitsWindows1252(std::string_view utf8);

// Encodes UTF-8 text that FitsWindows1252 ("?" for any code point that does not).
std::string Utf8ToWindows1252(std::string_view utf8);

// True when bytes hold at least one non-ASCII byte and are valid UTF-8 throughout.
bool LooksLikeUtf8(std::string_view bytes);

} // namespace almanix
