// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads the tab-separated tables of published series kept in the repository: lines starting
// with '#' are comments, the first other line names the columns, every further line is a row.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace almanix::gen {

inline std::vector<std::vector<std::string>> ReadTsvRows(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '\t'))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

} // namespace almanix::gen
