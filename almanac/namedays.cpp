// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/namedays.h"

#include <iterator>

namespace almanix {
namespace detail {
// Built from resources/namedays/namedays.tsv at build time.
extern const NameDayEntry kNameDayTable[366];
} // namespace detail

std::span<const NameDayEntry> NameDayTable() {
    return {detail::kNameDayTable, std::size(detail::kNameDayTable)};
}

std::string NameDayKey(int day, int month) {
    auto part = [](int n) {
        std::string text = std::to_string(n);
        return text.size() < 2 ? "0" + text : text;
    };
    return part(day) + "/" + part(month);
}

std::string NameDaysForKey(std::string_view key) {
    // Every day of a leap year has its key; a key that is not there ends the scan empty.
    for (const NameDayEntry& entry : NameDayTable())
        if (entry.key == key)
            return std::string(entry.value);
    return {};
}

std::string NameDays(int day, int month) {
    return NameDaysForKey(NameDayKey(day, month));
}

} // namespace almanix
