// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtdates.h"

#include "astro/timezone.h"
#include "platform/systemzone.h"

namespace almanix {
namespace {

// QDate's Julian day number of a day counts from the noon that follows its midnight.
const qint64 kJulianDayOfDayZero = static_cast<qint64>(DateTimeJDOffset + 0.5L);

} // namespace

UtInstant UtOf(const QDateTime& instant) {
    return UtInstant::FromUnixMilliseconds(instant.toMSecsSinceEpoch());
}

WallTime WallTimeOf(QDate date, QTime time) {
    return WallTime::FromMilliseconds((date.toJulianDay() - kJulianDayOfDayZero) *
                                          WallTime::MillisecondsPerDay +
                                      time.msecsSinceStartOfDay());
}

QDate QDateOfDay(std::int64_t dayNumber) {
    return QDate::fromJulianDay(dayNumber + kJulianDayOfDayZero);
}

QDate ToQDate(const CalendarDate& date) {
    return ToQDate(WallTime::FromCalendar(date));
}

TDateTime ToTDateTime(const QDateTime& instant) {
    return ToLocal(UtOf(instant), platform::SystemZone()).ToTDateTime();
}

QDateTime FromTDateTime(TDateTime t) {
    const WallTime local = WallTime::FromTDateTime(t);
    return QDateTime(ToQDate(local), ToQTime(local));
}

QDateTime UtcFromTDateTime(TDateTime ut) {
    return QDateTime::fromMSecsSinceEpoch(UtInstant::FromTDateTime(ut).UnixMilliseconds(), Qt::UTC);
}

} // namespace almanix
