// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtdates.h"

#include "astro/timezone.h"
#include "platform/systemzone.h"

namespace almanix {
namespace {

// QDate's Julian day number of a day counts from the noon that follows its midnight.
const qint64 kJulianDayOfDayZero = static_cast<qint64>(DateTimeJDOffset + 0.5L);

} // namespace

DateTime UtOf(const QDateTime& instant) {
    return DateTime::FromUnixMilliseconds(instant.toMSecsSinceEpoch());
}

DateTime WallTimeOf(QDate date, QTime time) {
    return DateTime::FromMilliseconds((date.toJulianDay() - kJulianDayOfDayZero) *
                                          DateTime::MillisecondsPerDay +
                                      time.msecsSinceStartOfDay());
}

QDate ToQDate(DateTime t) {
    return QDate::fromJulianDay(t.DayNumber() + kJulianDayOfDayZero);
}

QTime ToQTime(DateTime t) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t.MillisecondOfDay()));
}

QDate ToQDate(const CalendarDate& date) {
    return ToQDate(DateTime::FromCalendar(date));
}

TDateTime ToTDateTime(const QDateTime& instant) {
    return ToLocal(UtOf(instant), platform::SystemZone()).ToTDateTime();
}

QDateTime FromTDateTime(TDateTime t) {
    const DateTime local = DateTime::FromTDateTime(t);
    return QDateTime(ToQDate(local), ToQTime(local));
}

QDateTime UtcFromTDateTime(TDateTime ut) {
    return QDateTime::fromMSecsSinceEpoch(DateTime::FromTDateTime(ut).UnixMilliseconds(), Qt::UTC);
}

} // namespace almanix
