// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the holiday data file (resources/holidays/holidays.tsv, UTF-8, one row per holiday and
// period) into a C++ source holding the table, so that the library carries it without reading
// files. The build stops here when the file is malformed.

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "almanac/holidaytable.h"
#include "almanac/regions.h"
#include "almanac/utf8.h"
#include "astro/calendar.h"
#include "astro/gen/cppliteral.h"

using almanix::gen::Literal;

namespace {

struct Row {
    int line;
    std::string id, name, date, region, source;
    bool easterBased = false;
    int offset = 0, month = 0, day = 0, from = 0, to = almanix::HolidayOpenEnd;
};

class Checker {
public:
    bool ok() const { return m_ok; }
    void Fail(int line, const std::string& message) {
        std::cerr << "holidays:" << line << ": " << message << '\n';
        m_ok = false;
    }

private:
    bool m_ok = true;
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

bool ParseInt(std::string_view text, int& value) {
    if (text.empty() || text.front() == '+')
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ValidText(const std::string& s) {
    if (s.empty() || s.front() == ' ' || s.back() == ' ' || s.find("  ") != std::string::npos)
        return false;
    for (std::size_t i = 0; i < s.size();) {
        const almanix::Utf8Step step = almanix::DecodeUtf8(s, i);
        if (!step.valid || step.codePoint < 0x20 || step.codePoint == 0x7f)
            return false;
        i += step.length;
    }
    return true;
}

bool ValidId(const std::string& id) {
    if (id.empty() || id.front() == '-' || id.back() == '-')
        return false;
    for (const char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

// "MM-DD" (a day that every year has) or "easter", "easter+N", "easter-N".
bool ParseDate(Row& row) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::string& d = row.date;
    if (d.rfind("easter", 0) == 0) {
        row.easterBased = true;
        const std::string rest = d.substr(6);
        if (rest.empty())
            return true;
        if (rest.size() < 2 || (rest[0] != '+' && rest[0] != '-'))
            return false;
        int n = 0;
        if (!ParseInt(rest.substr(1), n) || n < 1 || n > 99)
            return false;
        row.offset = rest[0] == '-' ? -n : n;
        return true;
    }
    if (d.size() != 5 || d[2] != '-')
        return false;
    if (!ParseInt(d.substr(0, 2), row.month) || !ParseInt(d.substr(3, 2), row.day))
        return false;
    return row.month >= 1 && row.month <= 12 && row.day >= 1 && row.day <= lengths[row.month - 1];
}

void CheckRow(Row& row, Checker& check) {
    if (!ValidId(row.id))
        check.Fail(row.line, "id \"" + row.id + "\": lower-case letters, digits and hyphens");
    if (!ValidText(row.name))
        check.Fail(row.line, "empty, badly spaced or non-UTF-8 name");
    if (!ParseDate(row))
        check.Fail(row.line, "date \"" + row.date + "\": MM-DD (not 02-29) or easter[+-]N");
    if (!ValidText(row.source))
        check.Fail(row.line, "empty, badly spaced or non-UTF-8 source");
    if (row.region != "all") {
        const auto region = almanix::ParseRegion(row.region);
        if (!region || almanix::RegionId(*region) != row.region)
            check.Fail(row.line, "unknown region \"" + row.region + "\"");
    }
}

void CheckYears(Row& row, const std::string& from, const std::string& to, Checker& check) {
    if (!ParseInt(from, row.from) || row.from < almanix::FirstGregorianYear ||
        row.from > almanix::HolidayOpenEnd)
        check.Fail(row.line, "first year \"" + from + "\" outside 1583..9999");
    if (!to.empty() &&
        (!ParseInt(to, row.to) || row.to < row.from || row.to >= almanix::HolidayOpenEnd))
        check.Fail(row.line, "last year \"" + to + "\" not a year from the first year to 9998");
}

// Rows of one holiday in one region must agree on its name and follow one another; the date may
// change from one period to the next (a decree moves the day).
void CheckPeriods(const std::vector<Row>& rows, Checker& check) {
    std::map<std::pair<std::string, std::string>, const Row*> last;
    for (const Row& row : rows) {
        const auto key = std::make_pair(row.id, row.region);
        const auto it = last.find(key);
        if (it != last.end()) {
            const Row& before = *it->second;
            if (before.name != row.name)
                check.Fail(row.line, "\"" + row.id + "\" changes name");
            if (row.from <= before.to)
                check.Fail(row.line, "\"" + row.id + "\" overlaps or precedes line " +
                                         std::to_string(before.line));
        }
        last[key] = &row;
    }
}

std::string Cpp(const std::vector<Row>& rows) {
    std::ostringstream cpp;
    cpp << "// Generated from resources/holidays/holidays.tsv; do not edit.\n"
           "#include \"almanac/holidaytable.h\"\n\n"
           "namespace almanix {\n"
           "namespace {\n\n"
           "constexpr HolidayRow kHolidayRows[] = {\n";
    for (const Row& r : rows) {
        cpp << "    {" << Literal(r.id) << ", " << Literal(r.name) << ", "
            << Literal(r.name + " : ") << ", " << (r.easterBased ? "true" : "false") << ", "
            << r.offset << ", " << r.month << ", " << r.day << ", " << r.from << ", " << r.to
            << ", " << Literal(r.region == "all" ? "" : r.region) << ",\n     " << Literal(r.source)
            << "},\n";
    }
    cpp << "};\n\n"
           "} // namespace\n\n"
           "std::span<const HolidayRow> HolidayTable() {\n"
           "    return kHolidayRows;\n"
           "}\n\n"
           "} // namespace almanix\n";
    return cpp.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: almanix_holidaygen <holidays.tsv> <output.cpp>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 1;
    }
    Checker check;
    std::vector<Row> rows;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string> f = SplitTabs(line);
        if (f.size() != 7) {
            check.Fail(number,
                       "expected 7 tab-separated fields, found " + std::to_string(f.size()));
            continue;
        }
        Row row{number, f[0], f[1], f[2], f[5], f[6]};
        CheckRow(row, check);
        CheckYears(row, f[3], f[4], check);
        rows.push_back(row);
    }
    if (rows.empty())
        check.Fail(number, "no holidays");
    CheckPeriods(rows, check);
    if (!check.ok())
        return 1;

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << Cpp(rows);
    if (!out) {
        std::cerr << "cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
