#pragma once

// How the day sheet writes dates and times: the user's long and short date formats and the
// long time format without the time-zone name.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace almanix {

// The long time format of locale with its time-zone part removed ("HH:mm:ss" in French).
QString LongTimeFormatWithoutZone(const QLocale& locale = QLocale());

QString LongDateText(QDate date, const QLocale& locale = QLocale());
QString ShortDateText(QDate date, const QLocale& locale = QLocale());
QString LongTimeText(QTime time, const QLocale& locale = QLocale());

} // namespace almanix
