// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small INI (profile) file: sections and key=value lines.
//
// Section and key names compare without regard to case, and the first occurrence of a section
// or of a key wins. A write replaces the key's line in place, or adds the key at the end of its
// section (the section at the end of the file); every other line (other sections and keys,
// comments, blank lines) is kept as it was. The file is read with LF or CR LF line ends, each
// line in UTF-8 when it is valid UTF-8 holding some non-ASCII byte and in Windows-1252 otherwise
// (a file edited with tools of both kinds), after any byte-order marks at its start. It is
// written line by line to read back the same way, with CR LF line ends: a line in Windows-1252,
// unless some character has no Windows-1252 byte or its Windows-1252 bytes would read as UTF-8
// (then that line in UTF-8). Text in and out is UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/problem.h"
#include "settings/smallfile.h"

namespace almanix {

class IniFile {
public:
    IniFile() = default;

    static IniFile FromBytes(std::string_view bytes);
    std::string ToBytes() const;

    // The value of key in section (blanks around it and one pair of enclosing quotes removed,
    // control characters and line breaks turned into spaces), or nothing when the section or
    // the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // An integer in decimal or hexadecimal ("0x1F"); the default when missing or not a number.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t def) const;

    // Control characters (NUL, line breaks) in value become spaces, so a value never adds
    // lines to the file; bytes that are not UTF-8 become U+FFFD.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

private:
    // Index of the section's header line, or nothing.
    std::optional<std::size_t> FindSection(std::string_view section) const;
    // Index of the key's line inside the section starting at header, or nothing.
    std::optional<std::size_t> FindKey(std::size_t header, std::string_view key) const;

    std::vector<std::string> m_lines; // UTF-8, without their line ends
};

struct IniFileRead {
    IniFile ini;
    std::optional<Problem> problem; // CannotRead
};

// The file at path as ReadSmallFile reads it; a missing file gives an empty one, and so does a
// file that is not read (then the problem says why).
IniFileRead LoadIniFile(const std::string& path, OtherUsersLinks links);

// Writes the whole file at once (a crash or a full disk leaves the old file as it was; see
// ReplaceSmallFile). Returns the problem (CannotWrite) when it cannot.
std::optional<Problem> SaveIniFile(const IniFile& ini, const std::string& path,
                                   OtherUsersLinks links);

} // namespace almanix
