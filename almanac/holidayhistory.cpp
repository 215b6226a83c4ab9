// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/holidayhistory.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "almanac/holidaytable.h"
#include "astro/calendar.h"

namespace almanix {
namespace {

void CheckYear(int year) {
    if (year < FirstGregorianYear || year > HolidayOpenEnd)
        throw EConvertError("Année hors du calendrier grégorien (1583 à 9999) : " +
                            std::to_string(year));
}

DatedHoliday Dated(const HolidayRow& row, int year, TDateTime easter) {
    const TDateTime date = row.easterBased
                               ? easter + row.easterOffset
                               : EncodeCalendarDate(static_cast<std::uint16_t>(year),
                                                    static_cast<std::uint16_t>(row.month),
                                                    static_cast<std::uint16_t>(row.day));
    return {row.id, row.name, row.label, row.region, row.source, row.easterBased, date};
}

template <typename Wanted> std::vector<DatedHoliday> Select(int year, Wanted wanted) {
    CheckYear(year);
    const TDateTime easter = EasterSunday(static_cast<std::uint16_t>(year));
    std::vector<DatedHoliday> out;
    for (const HolidayRow& row : HolidayTable())
        if (row.fromYear <= year && year <= row.toYear && wanted(row))
            out.push_back(Dated(row, year, easter));
    return out;
}

} // namespace

std::vector<DatedHoliday> NationalHolidays(int year) {
    std::vector<DatedHoliday> out =
        Select(year, [](const HolidayRow& row) { return row.region.empty(); });
    // Within each group the order of the dates is the order of the day sheet.
    std::stable_sort(out.begin(), out.end(), [](const DatedHoliday& a, const DatedHoliday& b) {
        return a.movable != b.movable ? a.movable : a.date < b.date;
    });
    return out;
}

std::vector<DatedHoliday> RegionalHolidays(int year, Region region) {
    const std::string_view id = RegionId(region);
    std::vector<DatedHoliday> out =
        Select(year, [&](const HolidayRow& row) { return row.region == id; });
    std::stable_sort(out.begin(), out.end(),
                     [](const DatedHoliday& a, const DatedHoliday& b) { return a.date < b.date; });
    return out;
}

std::vector<DatedHoliday> HolidaysOfYear(int year, Region region) {
    std::vector<DatedHoliday> out = NationalHolidays(year);
    const std::vector<DatedHoliday> extra = RegionalHolidays(year, region);
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

} // namespace almanix
