#include "ephemeris/holidays.h"

#include <cmath>
#include <string>

#include "astro/calendar.h"

namespace almanix {
namespace {

// Day 0 of the count below (0000-03-01) is this many days before 1899-12-30.
constexpr long kEpochOffset = 693899;

// Midnight of a proleptic Gregorian date as a TDateTime (days since 1899-12-30); year >= 0.
TDateTime GregorianDate(int year, int month, int day) {
    // Days from 0000-03-01, counting the year from March so that February comes last.
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = static_cast<long>(era) * 146097 + doe;
    return static_cast<TDateTime>(days - kEpochOffset);
}

// The proleptic Gregorian year holding the midnight `day` (on or after 0000-03-01).
int YearOf(TDateTime day) {
    const long days = static_cast<long>(day) + kEpochOffset;
    const long era = days / 146097;
    const long doe = days - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    return static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

void CheckYear(int year) {
    if (year < 1 || year > 9999)
        throw EConvertError("Année hors des limites du calendrier : " + std::to_string(year));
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
    CheckYear(y);
    return GregorianDate(y, n / 31, n % 31 + 1);
}

std::array<Holiday, 5> MovableFeasts(TDateTime easter) {
    return {{{"Pâques : ", easter},
             {"Lundi Pâques : ", easter + 1},
             {"Ascension : ", easter + 39},
             {"Pentecôte : ", easter + 49},
             {"Lundi de Pentecôte : ", easter + 50}}};
}

std::array<Holiday, 8> FixedHolidays(std::uint16_t year) {
    const int y = year;
    CheckYear(y);
    return {{{"Jour de l'an : ", GregorianDate(y, 1, 1)},
             {"Fête du travail : ", GregorianDate(y, 5, 1)},
             {"Victoire 1945 : ", GregorianDate(y, 5, 8)},
             {"Fête nationale : ", GregorianDate(y, 7, 14)},
             {"Assomption : ", GregorianDate(y, 8, 15)},
             {"Toussaint : ", GregorianDate(y, 11, 1)},
             {"Armistice 1918 : ", GregorianDate(y, 11, 11)},
             {"Noël : ", GregorianDate(y, 12, 25)}}};
}

int DaysElapsed(TDateTime day) {
    const TDateTime midnight = std::floor(day);
    return static_cast<int>(midnight - GregorianDate(YearOf(midnight) - 1, 12, 31));
}

int DaysRemaining(TDateTime day) {
    const TDateTime midnight = std::floor(day);
    return static_cast<int>(GregorianDate(YearOf(midnight) + 1, 1, 1) - midnight - 1);
}

} // namespace almanix
