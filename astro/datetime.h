// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's time: a date and time to the millisecond, counted from TDateTime zero
// (1899-12-30 00:00), as a UT instant or a wall-clock time (astro/timezone.h converts between
// the two), with its TDateTime, Julian Day and calendar forms.

#include <compare>
#include <cstdint>

#include "astro/calendar.h"
#include "astro/types.h"

namespace almanix {

// JD of the Unix epoch, 1970-01-01 00:00.
inline constexpr Extended UnixEpochJD = 2440587.5L;

// A time of day.
struct ClockTime {
    int hour = 0;        // 0..23
    int minute = 0;      // 0..59
    int second = 0;      // 0..59
    int millisecond = 0; // 0..999
    bool operator==(const ClockTime&) const = default;
};

// The scale a date and time is counted on.
enum class TimeScale : unsigned char {
    Universal, // UT: an instant, the same everywhere
    WallClock, // the wall clock of a time zone: what its clocks show
};

// A date and time to the millisecond on one scale. The two scales are distinct types, converted
// into each other only through a time zone (astro/timezone.h).
template <TimeScale Scale> class BasicDateTime {
public:
    static constexpr std::int64_t MillisecondsPerDay = 86'400'000;

    // 1899-12-30 00:00.
    constexpr BasicDateTime() = default;

    // Milliseconds since 1899-12-30 00:00.
    static constexpr BasicDateTime FromMilliseconds(std::int64_t ms) { return BasicDateTime(ms); }
    // Milliseconds since 1970-01-01 00:00.
    static constexpr BasicDateTime FromUnixMilliseconds(std::int64_t ms) {
        return BasicDateTime(ms + UnixEpochDay * MillisecondsPerDay);
    }
    // A TDateTime rounded to the nearest millisecond.
    static BasicDateTime FromTDateTime(TDateTime t);
    // A Julian Day rounded to the nearest millisecond.
    static BasicDateTime FromJD(Extended jd);
    // A date of the calendar in force (Julian before 1582-10-15, Gregorian from then on) at a
    // time of day; throws EConvertError for a date that does not exist.
    static BasicDateTime FromCalendar(const CalendarDate& date, const ClockTime& time = {});

    constexpr std::int64_t Milliseconds() const { return m_ms; }
    constexpr std::int64_t UnixMilliseconds() const {
        return m_ms - UnixEpochDay * MillisecondsPerDay;
    }
    // Whole days since 1899-12-30: the TDateTime of this day's midnight.
    constexpr std::int64_t DayNumber() const {
        return m_ms >= 0 ? m_ms / MillisecondsPerDay : -((-m_ms - 1) / MillisecondsPerDay) - 1;
    }
    // Milliseconds since this day's midnight, 0..86399999.
    constexpr std::int64_t MillisecondOfDay() const {
        return m_ms - DayNumber() * MillisecondsPerDay;
    }
    // Whole days plus the elapsed fraction of the day.
    TDateTime ToTDateTime() const;
    Extended ToJD() const;
    // The day in the calendar in force; throws EConvertError before JD 0 (4713 BC).
    CalendarDate Date() const;
    ClockTime Time() const;

    constexpr BasicDateTime Midnight() const {
        return BasicDateTime(DayNumber() * MillisecondsPerDay);
    }
    constexpr BasicDateTime AddDays(std::int64_t days) const {
        return BasicDateTime(m_ms + days * MillisecondsPerDay);
    }
    constexpr BasicDateTime AddSeconds(std::int64_t seconds) const {
        return BasicDateTime(m_ms + seconds * 1000);
    }
    constexpr BasicDateTime AddMilliseconds(std::int64_t ms) const {
        return BasicDateTime(m_ms + ms);
    }

    friend constexpr auto operator<=>(const BasicDateTime&, const BasicDateTime&) = default;

private:
    // The day number of 1970-01-01.
    static constexpr std::int64_t UnixEpochDay =
        static_cast<std::int64_t>(UnixEpochJD - DateTimeJDOffset);

    constexpr explicit BasicDateTime(std::int64_t ms) : m_ms(ms) {}

    std::int64_t m_ms = 0;
};

// A UT instant.
using UtInstant = BasicDateTime<TimeScale::Universal>;
// A time on the wall clock of some time zone.
using WallTime = BasicDateTime<TimeScale::WallClock>;

extern template class BasicDateTime<TimeScale::Universal>;
extern template class BasicDateTime<TimeScale::WallClock>;

} // namespace almanix
