// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/datetime.h"

#include <cmath>

namespace almanix {

DateTime DateTime::FromTDateTime(TDateTime t) {
    return DateTime(std::llround(t * static_cast<double>(MillisecondsPerDay)));
}

DateTime DateTime::FromJD(Extended jd) {
    return FromTDateTime(JDToDateTime(jd));
}

DateTime DateTime::FromCalendar(const CalendarDate& date, const ClockTime& time) {
    const auto day = static_cast<std::int64_t>(EncodeCalendarDate(date.year, date.month, date.day));
    const std::int64_t ms =
        ((time.hour * 60 + time.minute) * 60 + time.second) * std::int64_t{1000} + time.millisecond;
    return DateTime(day * MillisecondsPerDay + ms);
}

TDateTime DateTime::ToTDateTime() const {
    return static_cast<double>(DayNumber()) +
           static_cast<double>(MillisecondOfDay()) / static_cast<double>(MillisecondsPerDay);
}

Extended DateTime::ToJD() const {
    return DateTimeToJD(ToTDateTime());
}

CalendarDate DateTime::Date() const {
    return DecodeCalendarDate(static_cast<TDateTime>(DayNumber()));
}

ClockTime DateTime::Time() const {
    const auto ms = static_cast<int>(MillisecondOfDay());
    return {ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000};
}

} // namespace almanix
