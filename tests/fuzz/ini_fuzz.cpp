// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz entry point of the INI reader and writer.
//
// The whole input is read as a file. Split at its NUL bytes, it is also a file (the part before
// the first NUL) followed by writes: section, key, value, section, key, value, ... (each made
// valid UTF-8, bytes that are not becoming U+FFFD, as the interface hands text over).
// Properties: nothing crashes; writing and reading back the written file gives the same bytes
// and the same values; a written value reads back cleaned to one line; writing the same value
// twice leaves the file as it was; the written file is never much larger than what was read.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/inifile.h"
#include "settings/unicode.h"

namespace {

using almanix::IniFile;
using Names = std::vector<std::pair<std::string, std::string>>;

constexpr std::string_view kSection = "prefs";
constexpr std::string_view kKeys[] = {
    "devise", "valeur", "latitude\u00B0", "latitude'", "longitude\u00B0", "longitude'", "ville"};

void Check(bool ok, const char* property, const std::string& detail = std::string()) {
    if (ok)
        return;
    std::fprintf(stderr, "INI: %s\n  %s\n", property, detail.c_str());
    std::abort();
}

std::string Show(const std::optional<std::string>& value) {
    return value ? "«" + *value + "»" : "(absent)";
}

std::string Hex(std::string_view bytes) {
    std::string hex;
    for (const char c : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(c));
        hex += two;
    }
    return hex;
}

std::vector<std::string_view> SplitAtNul(std::string_view input) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t nul = input.find('\0');
        parts.push_back(input.substr(0, nul));
        if (nul == std::string_view::npos)
            return parts;
        input.remove_prefix(nul + 1);
    }
}

// text with every byte that is not UTF-8 as U+FFFD; in oneLine, also with every character that
// cannot stand inside a line (control characters, line and paragraph separators) as a space.
std::string CleanUtf8(std::string_view text, bool oneLine) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const almanix::Utf8Step step = almanix::DecodeUtf8(text, at);
        almanix::AppendUtf8(out,
                            oneLine && almanix::BreaksLine(step.codePoint) ? U' ' : step.codePoint);
        at += step.length;
    }
    return out;
}

// A name a program would give: not empty, no blanks around it, nothing that cannot stand inside
// a line, and nothing that reads as another kind of line (a key holds no "=" and does not start
// like a section header or a comment; a section name holds no "]").
bool UsableName(std::string_view name, bool isSection) {
    if (name.empty() || almanix::TrimWhiteSpace(name) != name)
        return false;
    if (!isSection && (name.starts_with('[') || name.starts_with(';')))
        return false;
    if (name.find(isSection ? ']' : '=') != std::string_view::npos)
        return false;
    return CleanUtf8(name, true) == name;
}

// What Value() gives back for a written value: what cannot stand inside a line as spaces,
// blanks around removed, one pair of enclosing quotes removed.
std::string ReadBack(std::string_view value) {
    const std::string line = CleanUtf8(value, true);
    std::string_view trimmed = almanix::TrimWhiteSpace(line);
    if (trimmed.size() >= 2 && (trimmed.front() == '"' || trimmed.front() == '\'') &&
        trimmed.back() == trimmed.front())
        trimmed = trimmed.substr(1, trimmed.size() - 2);
    return std::string(trimmed);
}

// Writing the file and reading it back changes neither its bytes nor the given values.
void CheckRoundTrip(const IniFile& ini, const Names& names) {
    const std::string bytes = ini.ToBytes();
    const IniFile again = IniFile::FromBytes(bytes);
    Check(again.ToBytes() == bytes, "written file read back and written again differs",
          Hex(bytes) + " / " + Hex(again.ToBytes()));
    for (const auto& [section, key] : names) {
        const auto before = ini.Value(section, key);
        const auto after = again.Value(section, key);
        Check(before == after, "a value changed through writing and reading the file",
              "[" + section + "] " + key + ": " + Show(before) + " -> " + Show(after));
        Check(ini.ReadInteger(section, key, 7) == again.ReadInteger(section, key, 7),
              "an integer changed through writing and reading the file",
              "[" + section + "] " + key);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The whole input as a file.
    Names prefsKeys;
    for (const std::string_view key : kKeys)
        prefsKeys.emplace_back(kSection, key);
    const IniFile read = IniFile::FromBytes(input);
    Check(read.ToBytes().size() <= 2 * input.size() + 2, "the written file outgrows the read one",
          std::to_string(read.ToBytes().size()) + " bytes from " + std::to_string(input.size()));
    for (const auto& [section, key] : prefsKeys)
        read.ReadString(section, key, std::string_view());
    CheckRoundTrip(read, prefsKeys);

    // A file followed by writes.
    const std::vector<std::string_view> parts = SplitAtNul(input);
    IniFile ini = IniFile::FromBytes(parts.front());
    Names written;
    for (std::size_t i = 1; i + 2 < parts.size(); i += 3) {
        const std::string section = CleanUtf8(parts[i], false);
        const std::string key = CleanUtf8(parts[i + 1], false);
        const std::string value = CleanUtf8(parts[i + 2], false);
        const bool usable = UsableName(section, true) && UsableName(key, false);

        std::uint32_t bits = 0;
        for (const char c : parts[i + 2])
            bits = bits * 31 + static_cast<unsigned char>(c);
        const auto number = static_cast<std::int32_t>(bits);
        ini.WriteInteger(section, key, number);
        if (usable)
            Check(ini.ReadInteger(section, key, number ^ 1) == number,
                  "a written integer does not read back", "[" + section + "] " + key);

        ini.WriteString(section, key, value);
        if (!usable)
            continue;
        const auto got = ini.Value(section, key);
        Check(got == ReadBack(value), "a written value does not read back",
              "[" + section + "] " + key + ": " + Show(value) + " -> " + Show(got));
        const std::string once = ini.ToBytes();
        ini.WriteString(section, key, value);
        Check(ini.ToBytes() == once, "writing the same value again changes the file",
              "[" + section + "] " + key);
        written.emplace_back(section, key);
    }
    written.insert(written.end(), prefsKeys.begin(), prefsKeys.end());
    CheckRoundTrip(ini, written);
    return 0;
}
