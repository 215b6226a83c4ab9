// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/datetime.h"

#include <cmath>

namespace almanix {

template <TimeScale Scale> BasicDateTime<Scale> BasicDateTime<Scale>::FromTDateTime(TDateTime t) {
    return BasicDateTime(std::llround(t * static_cast<double>(MillisecondsPerDay)));
}

template <TimeScale Scale> BasicDateTime<Scale> BasicDateTime<Scale>::FromJD(Extended jd) {
    return FromTDateTime(JDToDateTime(jd));
}

template <TimeScale Scale>
BasicDateTime<Scale> BasicDateTime<Scale>::FromCalendar(const CalendarDate& date,
                                                        const ClockTime& time) {
    const auto day = static_cast<std::int64_t>(EncodeCalendarDate(date.year, date.month, date.day));
    const std::int64_t ms =
        ((time.hour * 60 + time.minute) * 60 + time.second) * std::int64_t{1000} + time.millisecond;
    return BasicDateTime(day * MillisecondsPerDay + ms);
}

template <TimeScale Scale> TDateTime BasicDateTime<Scale>::ToTDateTime() const {
    return static_cast<double>(DayNumber()) +
           static_cast<double>(MillisecondOfDay()) / static_cast<double>(MillisecondsPerDay);
}

template <TimeScale Scale> Extended BasicDateTime<Scale>::ToJD() const {
    return DateTimeToJD(ToTDateTime());
}

template <TimeScale Scale> CalendarDate BasicDateTime<Scale>::Date() const {
    return DecodeCalendarDate(static_cast<TDateTime>(DayNumber()));
}

template <TimeScale Scale> ClockTime BasicDateTime<Scale>::Time() const {
    const auto ms = static_cast<int>(MillisecondOfDay());
    return {ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000};
}

template class BasicDateTime<TimeScale::Universal>;
template class BasicDateTime<TimeScale::WallClock>;

} // namespace almanix
