// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Julian Days, the Julian and Gregorian calendars, and ISO week numbers.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "astro/types.h"

namespace almanix {

// A failed date conversion; the message says which check failed.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

// JD of TDateTime zero (1899-12-30 00:00).
inline constexpr Extended DateTimeJDOffset = 2415018.5L;
// JD of 1582-10-15 00:00, the first day of the Gregorian calendar.
inline constexpr Extended CalendarChangeJD = 2299160.5L;
// The first whole year of the Gregorian calendar.
inline constexpr int FirstGregorianYear = 1583;

struct CalendarDate {
    std::uint16_t year;
    std::uint16_t month;
    std::uint16_t day;
    bool operator==(const CalendarDate&) const = default;
};

// The last year of the dates the program writes and reads (four digits).
inline constexpr int LastSupportedYear = 9999;
// The days the almanac covers: the Gregorian calendar from its first day (CalendarChangeJD),
// or from its first whole year, up to the last day of LastSupportedYear.
inline constexpr CalendarDate FirstGregorianDay{1582, 10, 15};
inline constexpr CalendarDate FirstWholeGregorianYearDay{FirstGregorianYear, 1, 1};
inline constexpr CalendarDate LastSupportedDay{LastSupportedYear, 12, 31};

// JD (days) of a TDateTime, any value.
Extended DateTimeToJD(TDateTime t);
// TDateTime of a JD, rounded to double.
TDateTime JDToDateTime(Extended jd);

// JD of 0:00 of a Julian-calendar date (year 1..9999); throws EConvertError.
Extended JulianCalendarToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day);
// JD of 0:00 of a Gregorian-calendar date (year 1..9999); throws EConvertError.
Extended GregorianCalendarToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day);
// JD of 0:00 of a date in the calendar in force at JD `change`; throws EConvertError.
Extended CalendarToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day, Extended change);

// Julian-calendar date holding jd >= 0; throws EConvertError for jd < 0.
void JDToJulianCalendar(Extended jd, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day);
// Gregorian-calendar date holding jd >= 0; throws EConvertError for jd < 0.
void JDToGregorianCalendar(Extended jd, std::uint16_t& year, std::uint16_t& month,
                           std::uint16_t& day);
// Date holding jd >= 0 in the calendar in force at JD `change`; throws EConvertError for jd < 0.
void JDToCalendar(Extended jd, Extended change, std::uint16_t& year, std::uint16_t& month,
                  std::uint16_t& day);

// TDateTime of 0:00 of a date of the historical calendar; throws EConvertError.
TDateTime EncodeCalendarDate(std::uint16_t year, std::uint16_t month, std::uint16_t day);
// Date of the historical calendar holding t.
void DecodeCalendarDate(TDateTime t, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day);
inline CalendarDate DecodeCalendarDate(TDateTime t) {
    CalendarDate d{};
    DecodeCalendarDate(t, d.year, d.month, d.day);
    return d;
}

// Days in month 1..12 of year in the Gregorian calendar, 28..31.
int GregorianMonthLength(int year, int month);

// Day of the week of t: 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime t);

// ISO 8601 week number of the day holding t, 1..53.
int WeekOfYear(TDateTime t);

} // namespace almanix
