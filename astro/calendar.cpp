// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/calendar.h"

#include <cmath>
#include <cstdint>

namespace almanix {
namespace {

bool IsLeapJulian(int year) {
    return year % 4 == 0;
}

bool IsLeapGregorian(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthLength(int month, bool leap) {
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && leap)
        return 29;
    return kLengths[month - 1];
}

void CheckDate(std::uint16_t year, std::uint16_t month, std::uint16_t day, bool leap) {
    if (year < 1 || year > LastSupportedYear)
        throw EConvertError("Invalid year");
    if (month < 1 || month > 12)
        throw EConvertError("Invalid month");
    if (day < 1 || day > MonthLength(month, leap))
        throw EConvertError("Invalid day");
}

// INT of an extended value: truncation toward zero to a 64-bit integer.
std::int64_t Int(Extended x) {
    return static_cast<std::int64_t>(x);
}

// Days from 1 January of `year` - 4716 after moving January and February to the year before.
std::int64_t JulianDayCount(int year, int month, int day) {
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    return Int(365.25L * (year + 4716)) + Int(30.6001L * (month + 1)) + day;
}

void CheckNonNegative(Extended jd) {
    if (jd < 0)
        throw EConvertError("Negative julian dates not supported");
}

void DecodeFromB(std::int64_t B, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day) {
    const std::int64_t C = Int((B - 122.1L) / 365.25L);
    const std::int64_t D = Int(365.25L * C);
    const std::int64_t E = Int((B - D) / 30.6001L);
    day = static_cast<std::uint16_t>(B - D - Int(30.6001L * E));
    if (E < 14) {
        month = static_cast<std::uint16_t>(E - 1);
        year = static_cast<std::uint16_t>(C - 4716);
    } else {
        month = static_cast<std::uint16_t>(E - 13);
        year = static_cast<std::uint16_t>(C - 4715);
    }
}

// The Monday (TDateTime) that begins week 1 of `year`.
double FirstMonday(std::uint16_t year) {
    const TDateTime j = EncodeCalendarDate(year, 1, 1);
    const int w = DayOfWeek(j);
    const int k = (12 - w) % 7;
    return (j + k) - 3;
}

} // namespace

Extended DateTimeToJD(TDateTime t) {
    return DateTimeJDOffset + t;
}

TDateTime JDToDateTime(Extended jd) {
    return static_cast<TDateTime>(jd - DateTimeJDOffset);
}

Extended JulianCalendarToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    CheckDate(year, month, day, IsLeapJulian(year));
    return static_cast<Extended>(JulianDayCount(year, month, day)) - 1524.5L;
}

Extended GregorianCalendarToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    CheckDate(year, month, day, IsLeapGregorian(year));
    const int shiftedYear = month < 3 ? year - 1 : year;
    const std::int64_t A = shiftedYear / 100;
    const std::int64_t sum = JulianDayCount(year, month, day) + (2 - A + A / 4);
    return static_cast<Extended>(sum) - 1524.5L;
}

Extended CalendarToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day, Extended change) {
    const Extended r = JulianCalendarToJD(year, month, day);
    if (r < change)
        return r;
    const Extended g = GregorianCalendarToJD(year, month, day);
    if (g < change)
        throw EConvertError("Date invalid due to calendar change");
    return g;
}

void JDToJulianCalendar(Extended jd, std::uint16_t& year, std::uint16_t& month,
                        std::uint16_t& day) {
    CheckNonNegative(jd);
    const std::int64_t Z = Int(jd + 0.5L);
    DecodeFromB(Z + 1524, year, month, day);
}

void JDToGregorianCalendar(Extended jd, std::uint16_t& year, std::uint16_t& month,
                           std::uint16_t& day) {
    CheckNonNegative(jd);
    const std::int64_t Z = Int(jd + 0.5L);
    const std::int64_t alpha = Int((Z - 1867216.25L) / 36524.25L);
    const std::int64_t A = Z + 1 + alpha - Int(alpha / 4.0L);
    DecodeFromB(A + 1524, year, month, day);
}

void JDToCalendar(Extended jd, Extended change, std::uint16_t& year, std::uint16_t& month,
                  std::uint16_t& day) {
    CheckNonNegative(jd);
    if (jd < change)
        JDToJulianCalendar(jd, year, month, day);
    else
        JDToGregorianCalendar(jd, year, month, day);
}

TDateTime EncodeCalendarDate(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    return JDToDateTime(CalendarToJD(year, month, day, CalendarChangeJD));
}

void DecodeCalendarDate(TDateTime t, std::uint16_t& year, std::uint16_t& month,
                        std::uint16_t& day) {
    JDToCalendar(DateTimeToJD(t), CalendarChangeJD, year, month, day);
}

int DayOfWeek(TDateTime t) {
    // TDateTime 0 (1899-12-30) was a Saturday.
    const std::int64_t n = static_cast<std::int64_t>(std::floor(t));
    return static_cast<int>(((n + 6) % 7 + 7) % 7) + 1;
}

int WeekOfYear(TDateTime t) {
    const CalendarDate d = DecodeCalendarDate(t);
    const double n = std::trunc(t);
    const double s = FirstMonday(d.year);
    if (n < s)
        return WeekOfYear(EncodeCalendarDate(d.year, 1, 1) - 1);
    // Days from the Monday of the next year's week 1 on belong to that week.
    if (d.year < 9999 && n >= FirstMonday(static_cast<std::uint16_t>(d.year + 1)))
        return 1;
    const std::int64_t days = std::llrint(n - s);
    return static_cast<int>(days / 7 + 1);
}

int GregorianMonthLength(int year, int month) {
    return MonthLength(month, IsLeapGregorian(year));
}

} // namespace almanix
