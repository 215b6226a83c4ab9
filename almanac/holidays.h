// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The public holidays of a year (the feasts that follow Easter and the fixed ones) and the
// days elapsed and remaining in a year, in the Gregorian calendar of astro/calendar.h; no clock
// of its own.

#include <array>
#include <cstdint>
#include <string_view>

#include "astro/types.h"

namespace almanix {

// A holiday as the day sheet lists it: its label (UTF-8, e.g. "Pâques : ") and its date
// (midnight).
struct Holiday {
    std::string_view label;
    TDateTime date;
};

// Midnight of Easter Sunday of `year` (Gregorian computus). Years outside 1..9999 throw
// EConvertError (astro/calendar.h).
TDateTime EasterSunday(std::uint16_t year);

// The five movable feasts of the year whose Easter Sunday is `easter`, in the order of the day
// sheet: Pâques, Lundi Pâques, Ascension, Pentecôte, Lundi de Pentecôte.
std::array<Holiday, 5> MovableFeasts(TDateTime easter);

// The eight fixed holidays of `year`, in the order of the day sheet: Jour de l'an, Fête du
// travail, Victoire 1945, Fête nationale, Assomption, Toussaint, Armistice 1918, Noël.
// Years outside 1..9999 throw EConvertError.
std::array<Holiday, 8> FixedHolidays(std::uint16_t year);

// Days elapsed in the year of `day`, that day included: 1 on 1 January, 365 or 366 on
// 31 December. The time of day is ignored.
int DaysElapsed(TDateTime day);

// Days remaining in the year after `day`: 364 or 365 on 1 January, 0 on 31 December.
// The time of day is ignored.
int DaysRemaining(TDateTime day);

} // namespace almanix
