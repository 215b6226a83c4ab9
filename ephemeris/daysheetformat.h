// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the day sheet writes dates and times: the long and short date formats and the long time
// format without the time-zone name, in French unless another locale is given.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <optional>

#include "ui/frenchlocale.h"

namespace almanix {

// The long time format of locale with its time-zone part removed ("HH:mm:ss" in French).
QString LongTimeFormatWithoutZone(const QLocale& locale = ui::FrenchLocale());

QString LongDateText(QDate date, const QLocale& locale = ui::FrenchLocale());
QString ShortDateText(QDate date, const QLocale& locale = ui::FrenchLocale());
QString LongTimeText(QTime time, const QLocale& locale = ui::FrenchLocale());
// The short date format of locale without the year and what separates it ("dd/MM" in French).
QString ShortDateFormatWithoutYear(const QLocale& locale = ui::FrenchLocale());
// A moment to come, to the minute, with its year only where it isn't year: "22/06 03:07" in
// year 2024, "05/01/2025 03:07" otherwise.
QString DayMonthTimeText(QDate date, QTime time, int year,
                         const QLocale& locale = ui::FrenchLocale());

} // namespace almanix
