// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The dated table of French public holidays (resources/holidays/holidays.tsv, turned into C++
// at build time): each row is one holiday for one period of years, with its legal source.

#include <span>
#include <string_view>

#include "astro/calendar.h"

namespace almanix {

// The `toYear` of a row still in force.
inline constexpr int HolidayOpenEnd = LastSupportedYear;

struct HolidayRow {
    std::string_view id;    // "lundi-pentecote"; several rows may share one (periods, regions)
    std::string_view name;  // "Lundi de Pentecôte"
    std::string_view label; // the day sheet's label: "Lundi de Pentecôte : "
    bool easterBased;
    int easterOffset;        // days from Easter Sunday (negative before it), when easterBased
    int month;               // 1..12, when fixed
    int day;                 // when fixed; never 29 February
    int fromYear;            // first year it was a public holiday
    int toYear;              // last year, HolidayOpenEnd while in force
    std::string_view region; // empty for every region, else a region id (almanac/regions.h)
    std::string_view source; // the law or decree, in French
};

// The rows in the order of the data file.
std::span<const HolidayRow> HolidayTable();

} // namespace almanix
