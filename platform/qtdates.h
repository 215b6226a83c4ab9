// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one bridge between the program's time (astro/datetime.h) and Qt's QDateTime, QDate and
// QTime, for the windows and the command line.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>

#include "astro/calendar.h"
#include "astro/datetime.h"
#include "astro/types.h"

namespace almanix {

// The UT instant of a QDateTime, local, UTC, at an offset or in a zone.
UtInstant UtOf(const QDateTime& instant);
// The wall-clock time that a date and a time of day show.
WallTime WallTimeOf(QDate date, QTime time);

// The day holding t, and t's time of day, on t's own scale.
QDate QDateOfDay(std::int64_t dayNumber);
template <TimeScale Scale> QDate ToQDate(BasicDateTime<Scale> t) {
    return QDateOfDay(t.DayNumber());
}
template <TimeScale Scale> QTime ToQTime(BasicDateTime<Scale> t) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t.MillisecondOfDay()));
}
// A day of the calendar in force (Julian before 1582-10-15).
QDate ToQDate(const CalendarDate& date);

// The TDateTime forms the clock's Date() and the month calendar read: an instant on the
// local wall clock (the session's zone, platform/systemzone.h) and back, and the UTC QDateTime
// of a TDateTime counted in UT (all to the millisecond).
TDateTime ToTDateTime(const QDateTime& instant);
QDateTime FromTDateTime(TDateTime t);
QDateTime UtcFromTDateTime(TDateTime ut);

} // namespace almanix
