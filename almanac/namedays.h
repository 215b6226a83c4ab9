// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The French name days ("fêtes à souhaiter"): one entry for every day of a leap year, keyed
// "dd/mm" (day first), values in UTF-8 with the names separated by single spaces.

#include <span>
#include <string>
#include <string_view>

namespace almanix {

struct NameDayEntry {
    std::string_view key;   // "01/01" .. "31/12", "29/02" included
    std::string_view value; // e.g. "Olive Olivette Olivia Olivier"
};

// The 366 entries in calendar order.
std::span<const NameDayEntry> NameDayTable();

// The key of a day and month: each as decimal text, padded with a leading "0" to two
// characters, day first ("05/03" for 5 March).
std::string NameDayKey(int day, int month);

// The value of `key`; empty when the table has no such key.
std::string NameDaysForKey(std::string_view key);

// The names celebrated on day/month; empty for a day that does not exist.
std::string NameDays(int day, int month);

} // namespace almanix
