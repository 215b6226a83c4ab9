// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The name days by first name: the days of the table (almanac/namedays.h) whose list holds a
// name, every first name of the table, and the near names of one it does not have.
//
// A value of the table holds first names and, on some days, a feast label: "Jour de l'An
// Fulgence" is the feast "Jour de l'An" and the name Fulgence. The labels are listed here
// (NameDayFeastLabels) and are never names; a name may carry a gender mark, "Camille(f)
// Camille(m)", which is not part of it: that day has the name Camille.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace almanix {

struct NameDayDate {
    int month; // 1 to 12
    int day;   // 1 to 31; 29 February is one of them
    bool operator==(const NameDayDate&) const = default;
};

struct NameDayMatch {
    std::string name;                   // as the table writes it, "Jean-Baptiste"; empty if none
    std::vector<NameDayDate> days;      // its days, in calendar order
    std::vector<std::string> nearNames; // with no match: up to five near names (nearnames.h)
};

// The feast labels the table holds, as it writes them: "Jour de l'An", "Fête des Mères",
// "Toussaint"...
std::span<const std::string_view> NameDayFeastLabels();

// The first names of one value of the table, as it writes them, in its order, each once: the
// feast labels left out, the gender marks taken off ("Camille(f) Camille(m) Fête Nationale"
// gives "Camille").
std::vector<std::string> FirstNamesOfValue(std::string_view value);
// The feast labels of one value, in its order ("Jour de l'An Fulgence" gives "Jour de l'An").
std::vector<std::string> FeastLabelsOfValue(std::string_view value);

// The days of `firstName`: it must be one whole name of a day's list, case, accents, hyphens
// and spaces aside ("jean baptiste" and "JEAN-BAPTISTE" find Jean-Baptiste, "Jean" does not).
// A feast label is no name. With no day, the near names: those that start with what was typed,
// then those within a few typing mistakes, nearest first, in alphabetical order among equals.
NameDayMatch FindNameDay(std::string_view firstName);

// Every first name of the table, as it writes them, once each, in alphabetical order (case
// and accents aside): for completion.
const std::vector<std::string>& NameDayNames();

// Whether a day's list holds `firstName`, as FindNameDay matches it.
bool IsKnownFirstName(std::string_view firstName);

} // namespace almanix
