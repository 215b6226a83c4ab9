// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/holidays.h"

#include <cmath>

#include "astro/calendar.h"

namespace almanix {
namespace {

// Midnight of a date of the Gregorian calendar; throws EConvertError outside years 1..9999.
TDateTime GregorianDate(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    return JDToDateTime(GregorianCalendarToJD(year, month, day));
}

// The Gregorian year holding the midnight `day`.
std::uint16_t GregorianYearOf(TDateTime day) {
    std::uint16_t year = 0, month = 0, dayOfMonth = 0;
    JDToGregorianCalendar(DateTimeToJD(day), year, month, dayOfMonth);
    return year;
}

} // namespace

TDateTime EasterSunday(std::uint16_t year) {
    const int y = year;
    const int a = y % 19, b = y / 100, c = y % 100;
    const int d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    return GregorianDate(year, static_cast<std::uint16_t>(n / 31),
                         static_cast<std::uint16_t>(n % 31 + 1));
}

std::array<Holiday, 5> MovableFeasts(TDateTime easter) {
    return {{{"Pâques : ", easter},
             {"Lundi Pâques : ", easter + 1},
             {"Ascension : ", easter + 39},
             {"Pentecôte : ", easter + 49},
             {"Lundi de Pentecôte : ", easter + 50}}};
}

std::array<Holiday, 8> FixedHolidays(std::uint16_t year) {
    return {{{"Jour de l'an : ", GregorianDate(year, 1, 1)},
             {"Fête du travail : ", GregorianDate(year, 5, 1)},
             {"Victoire 1945 : ", GregorianDate(year, 5, 8)},
             {"Fête nationale : ", GregorianDate(year, 7, 14)},
             {"Assomption : ", GregorianDate(year, 8, 15)},
             {"Toussaint : ", GregorianDate(year, 11, 1)},
             {"Armistice 1918 : ", GregorianDate(year, 11, 11)},
             {"Noël : ", GregorianDate(year, 12, 25)}}};
}

int DaysElapsed(TDateTime day) {
    const TDateTime midnight = std::floor(day);
    return static_cast<int>(midnight - GregorianDate(GregorianYearOf(midnight), 1, 1)) + 1;
}

int DaysRemaining(TDateTime day) {
    const TDateTime midnight = std::floor(day);
    return static_cast<int>(GregorianDate(GregorianYearOf(midnight), 12, 31) - midnight);
}

} // namespace almanix
