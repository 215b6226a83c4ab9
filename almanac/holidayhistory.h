// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The public holidays of a year as French law made them: each holiday only in the years it was
// one (almanac/holidaytable.h), and the extra holidays of Alsace-Moselle and of the overseas
// departments. Gregorian calendar, years 1583..9999; no clock of its own.

#include <string_view>
#include <vector>

#include "almanac/holidays.h"
#include "almanac/regions.h"
#include "astro/types.h"

namespace almanix {

struct DatedHoliday {
    std::string_view id;     // "fete-nationale"
    std::string_view name;   // "Fête nationale"
    std::string_view label;  // "Fête nationale : ", as the day sheet lists it
    std::string_view region; // empty for a holiday of every region, else the region id
    std::string_view source; // the law or decree behind it, in French
    bool movable;            // follows Easter (the day sheet's first group)
    TDateTime date;          // midnight

    Holiday AsDaySheetEntry() const { return {label, date}; }
};

// The holidays of every region in `year`, in the order of the day sheet: the feasts that
// follow Easter by their distance from it, then the fixed ones in calendar order. For the
// years since 1982 these are the day sheet's thirteen. Years outside 1583..9999 throw
// EConvertError (astro/calendar.h).
std::vector<DatedHoliday> NationalHolidays(int year);

// The holidays that `region` adds to those of every region in `year`, in date order (none for
// the Métropole). Years outside 1583..9999 throw EConvertError.
std::vector<DatedHoliday> RegionalHolidays(int year, Region region);

// NationalHolidays(year) followed by RegionalHolidays(year, region).
std::vector<DatedHoliday> HolidaysOfYear(int year, Region region);

} // namespace almanix
