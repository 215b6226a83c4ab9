// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Rows of the sky reference fixture (tests/reference/sky_reference.tsv), made with Astronomy
// Engine by tests/reference/make_sky_reference.mjs.

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifndef ALMANIX_SKY_REFERENCE
#error "ALMANIX_SKY_REFERENCE must name the fixture file"
#endif

namespace almanix::testing {

struct SkyRow {
    std::vector<std::string> fields; // kind, name, ISO date, then the kind's columns

    const std::string& Kind() const { return fields.at(0); }
    // Place and date, for failure messages.
    std::string Where() const { return fields.at(1) + " " + fields.at(2); }
    double Number(std::size_t i) const { return std::stod(fields.at(i)); }
    // An instant or a value; empty for "none".
    std::optional<double> Maybe(std::size_t i) const {
        if (fields.at(i) == "none")
            return std::nullopt;
        return Number(i);
    }
};

// Every row of one kind ("twilight", "daylength", "moon", "phases", "seasons").
inline std::vector<SkyRow> SkyReference(const std::string& kind) {
    std::ifstream in(ALMANIX_SKY_REFERENCE);
    std::vector<SkyRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        SkyRow row;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t'))
            row.fields.push_back(field);
        if (row.Kind() == kind)
            rows.push_back(row);
    }
    return rows;
}

} // namespace almanix::testing
