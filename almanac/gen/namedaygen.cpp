// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the name-day data file (one "dd/mm<TAB>value" line per day of a leap year, UTF-8) into
// a C++ source holding the table, so that the library carries it without reading files.
// The build stops here when the file is malformed.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/gen/cppliteral.h"

using almanix::gen::Literal;

namespace {

bool Fail(int line, const std::string& message) {
    std::cerr << "namedays:" << line << ": " << message << '\n';
    return false;
}

// The expected keys: every day of a leap year, in calendar order.
std::vector<std::string> LeapYearKeys() {
    static const int lengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<std::string> keys;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= lengths[month - 1]; ++day) {
            char key[16];
            std::snprintf(key, sizeof key, "%02d/%02d", day, month);
            keys.emplace_back(key);
        }
    }
    return keys;
}

bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += n;
    }
    return true;
}

bool ValidValue(const std::string& value) {
    if (value.empty() || value.front() == ' ' || value.back() == ' ')
        return false;
    if (value.find("  ") != std::string::npos)
        return false;
    for (const char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return ValidUtf8(value);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: almanix_namedaygen <namedays.tsv> <output.cpp>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 1;
    }
    const std::vector<std::string> keys = LeapYearKeys();
    std::vector<std::string> values;
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            ok = Fail(number, "no tab between key and value");
            continue;
        }
        const std::string key = line.substr(0, tab);
        const std::string value = line.substr(tab + 1);
        if (values.size() >= keys.size() || key != keys[values.size()])
            ok = Fail(number, "key \"" + key + "\" out of calendar order");
        if (!ValidValue(value))
            ok = Fail(number, "empty or badly spaced value");
        values.push_back(value);
    }
    if (values.size() != keys.size())
        ok = Fail(number, "expected " + std::to_string(keys.size()) + " days, found " +
                              std::to_string(values.size()));
    if (!ok)
        return 1;

    std::ostringstream cpp;
    cpp << "// Generated from resources/namedays/namedays.tsv; do not edit.\n"
           "#include \"almanac/namedays.h\"\n\n"
           "namespace almanix::detail {\n\n"
           "extern const NameDayEntry kNameDayTable[366];\n"
           "const NameDayEntry kNameDayTable[366] = {\n";
    for (std::size_t i = 0; i < keys.size(); ++i)
        cpp << "    {" << Literal(keys[i]) << ", " << Literal(values[i]) << "},\n";
    cpp << "};\n\n} // namespace almanix::detail\n";

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << cpp.str();
    if (!out) {
        std::cerr << "cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
