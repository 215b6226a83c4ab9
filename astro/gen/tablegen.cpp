// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the published VSOP87D Earth series and the nutation table (tab-separated text) into
// C++ constant arrays. Numbers are copied as written, so every amplitude stays an exact
// decimal literal.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "astro/gen/tsv.h"

namespace {

constexpr int kMaxSeries = 6;

using almanix::gen::ReadTsvRows;

// A decimal number as an extended-precision literal.
std::string Extended(const std::string& text) {
    if (text.find_first_not_of("+-0123456789.eE") != std::string::npos || text.empty())
        throw std::runtime_error("not a number: " + text);
    if (text.find_first_of(".eE") == std::string::npos)
        return text + ".0L";
    return text + "L";
}

std::string Integer(const std::string& text) {
    std::size_t used = 0;
    (void)std::stol(text, &used);
    if (used != text.size())
        throw std::runtime_error("not an integer: " + text);
    return text;
}

void WriteVsop(const std::string& in, const std::string& out) {
    const auto rows = ReadTsvRows(in);
    // variable -> series -> terms
    std::map<char, std::map<int, std::vector<std::string>>> series;
    std::map<char, std::map<int, int>> nextIndex;
    for (const auto& r : rows) {
        if (r.size() != 6)
            throw std::runtime_error("a VSOP row needs 6 fields");
        const char var = r[0].at(0);
        const int k = std::stoi(r[1]);
        const int index = std::stoi(r[2]);
        if (index != nextIndex[var][k]++)
            throw std::runtime_error("terms out of order");
        series[var][k].push_back("{" + Extended(r[3]) + ", " + Extended(r[4]) + ", " +
                                 Extended(r[5]) + "}");
    }
    std::ofstream o(out);
    o << "// Generated from the VSOP87D Earth series; do not edit.\n"
         "#include \"astro/vsop_tables.h\"\n\nnamespace almanix {\n\n";
    for (const char var : {'L', 'B', 'R'}) {
        for (const auto& [k, terms] : series[var]) {
            o << "const TSeriesTerm kEarth" << var << k << "[" << terms.size() << "] = {\n";
            for (const auto& t : terms)
                o << "    " << t << ",\n";
            o << "};\n";
        }
        o << "const VsopSeries kEarth" << var << "[" << kMaxSeries << "] = {";
        for (int k = 0; k < kMaxSeries; ++k) {
            const auto it = series[var].find(k);
            if (it == series[var].end())
                o << "{nullptr, 0}, ";
            else
                o << "{kEarth" << var << k << ", " << it->second.size() << "}, ";
        }
        o << "};\n\n";
    }
    o << "} // namespace almanix\n";
}

void WriteNutation(const std::string& in, const std::string& out) {
    const auto rows = ReadTsvRows(in);
    if (rows.size() < 31)
        throw std::runtime_error("the nutation table needs 31 rows");
    std::ofstream o(out);
    o << "// Generated from the IAU 1980 nutation table, first 31 rows; do not edit.\n"
         "#include \"astro/nutation_table.h\"\n\nnamespace almanix {\n\n"
         "const std::int8_t kNutationArguments[kNutationRows][5] = {\n";
    for (int i = 0; i < 31; ++i) {
        o << "    {";
        for (int c = 0; c < 5; ++c)
            o << Integer(rows[i].at(c)) << (c < 4 ? ", " : "");
        o << "},\n";
    }
    o << "};\nconst std::int32_t kNutationLongitude[kNutationRows][2] = {\n";
    for (int i = 0; i < 31; ++i)
        o << "    {" << Integer(rows[i].at(5)) << ", " << Integer(rows[i].at(6)) << "},\n";
    o << "};\nconst std::int32_t kNutationObliquity[kNutationRows][2] = {\n";
    for (int i = 0; i < 31; ++i)
        o << "    {" << Integer(rows[i].at(7)) << ", " << Integer(rows[i].at(8)) << "},\n";
    o << "};\n\n} // namespace almanix\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: tablegen vsop|nutation INPUT.tsv OUTPUT.cpp\n";
        return 2;
    }
    try {
        const std::string mode = argv[1];
        if (mode == "vsop")
            WriteVsop(argv[2], argv[3]);
        else if (mode == "nutation")
            WriteNutation(argv[2], argv[3]);
        else
            throw std::runtime_error("unknown table " + mode);
    } catch (const std::exception& e) {
        std::cerr << "tablegen: " << e.what() << "\n";
        std::remove(argv[3]);
        return 1;
    }
    return 0;
}
