// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/inifile.h"

#include <array>
#include <charconv>

#include "settings/numbertext.h"
#include "settings/textcodec.h"
#include "settings/unicode.h"

namespace almanix {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The name inside "[name]", or nothing when line is not a section header.
std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view t = TrimWhiteSpace(line);
    if (!t.starts_with('['))
        return std::nullopt;
    const std::size_t close = t.find(']');
    return TrimWhiteSpace(close == std::string_view::npos ? t.substr(1) : t.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    return TrimWhiteSpace(line).starts_with(';');
}

// The key of a "key=value" line, or nothing.
std::optional<std::string_view> KeyName(std::string_view line) {
    if (IsComment(line) || SectionName(line))
        return std::nullopt;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return TrimWhiteSpace(line.substr(0, eq));
}

// Control characters (NUL, line breaks, tabs) and line separators become spaces, and bytes that
// are not UTF-8 U+FFFD.
std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = DecodeUtf8(text, at);
        AppendUtf8(line, BreaksLine(step.codePoint) ? U' ' : step.codePoint);
        at += step.length;
    }
    return line;
}

// One line's bytes: UTF-8 when they are (a byte-order mark in front dropped), Windows-1252
// otherwise. EncodeLine is its inverse.
std::string DecodeLine(std::string_view bytes) {
    if (!LooksLikeUtf8(bytes))
        return Windows1252ToUtf8(bytes);
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    return std::string(bytes);
}

// One line's text as DecodeLine reads it back: Windows-1252 when every character has a byte
// there and those bytes do not also read as UTF-8 ("Ã©" is C3 A9, which is "é" in UTF-8);
// UTF-8 otherwise, with a byte-order mark in front of a line that starts with U+FEFF, for
// DecodeLine to drop in its place.
std::string EncodeLine(std::string_view utf8) {
    if (FitsWindows1252(utf8)) {
        std::string bytes = Utf8ToWindows1252(utf8);
        if (!LooksLikeUtf8(bytes))
            return bytes;
    }
    if (utf8.starts_with(kByteOrderMark))
        return std::string(kByteOrderMark) + std::string(utf8);
    return std::string(utf8);
}

} // namespace

IniFile IniFile::FromBytes(std::string_view bytes) {
    std::string_view rest = bytes;
    // Byte-order marks, however many an editor left.
    while (rest.starts_with(kByteOrderMark))
        rest.remove_prefix(kByteOrderMark.size());
    IniFile ini;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        ini.m_lines.push_back(DecodeLine(line));
    }
    return ini;
}

std::string IniFile::ToBytes() const {
    std::string bytes;
    for (const std::string& line : m_lines) {
        bytes += EncodeLine(line);
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<std::size_t> IniFile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = SectionName(m_lines[i]);
        if (name && SameIgnoringCase(*name, section))
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> IniFile::FindKey(std::size_t header, std::string_view key) const {
    for (std::size_t i = header + 1; i < m_lines.size() && !SectionName(m_lines[i]); ++i) {
        const auto name = KeyName(m_lines[i]);
        if (name && SameIgnoringCase(*name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    const auto header = FindSection(section);
    if (!header)
        return std::nullopt;
    const auto at = FindKey(*header, key);
    if (!at)
        return std::nullopt;
    const std::string_view line = m_lines[*at];
    const std::string cleaned = OneLine(line.substr(line.find('=') + 1));
    std::string_view value = TrimWhiteSpace(cleaned);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    auto value = Value(section, key);
    return value ? std::move(*value) : std::string(def);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t def) const {
    const auto text = Value(section, key);
    if (!text)
        return def;
    return ParseIntegerText(*text).value_or(def);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::string line = OneLine(key) + '=' + OneLine(value);
    const auto header = FindSection(section);
    if (!header) {
        m_lines.push_back('[' + OneLine(section) + ']');
        m_lines.push_back(std::move(line));
        return;
    }
    if (const auto at = FindKey(*header, key)) {
        m_lines[*at] = std::move(line);
        return;
    }
    // After the section's last non-blank line, so blank lines before the next section stay.
    std::size_t insertAt = *header + 1;
    for (std::size_t i = *header + 1; i < m_lines.size() && !SectionName(m_lines[i]); ++i) {
        if (!TrimWhiteSpace(m_lines[i]).empty())
            insertAt = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    WriteString(section, key, std::string_view(digits.data(), end));
}

IniFileRead LoadIniFile(const std::string& path, OtherUsersLinks links) {
    SmallFileRead read = ReadSmallFile(path, links);
    return {IniFile::FromBytes(read.bytes), std::move(read.problem)};
}

std::optional<Problem> SaveIniFile(const IniFile& ini, const std::string& path,
                                   OtherUsersLinks links) {
    return ReplaceSmallFile(path, ini.ToBytes(), links);
}

} // namespace almanix
