#pragma once

// How the day sheet writes dates and times: the long and short date formats and the long time
// format without the time-zone name, in French unless another locale is given.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include "ui/frenchlocale.h"

namespace almanix {

// The long time format of locale with its time-zone part removed ("HH:mm:ss" in French).
QString LongTimeFormatWithoutZone(const QLocale& locale = ui::FrenchLocale());

QString LongDateText(QDate date, const QLocale& locale = ui::FrenchLocale());
QString ShortDateText(QDate date, const QLocale& locale = ui::FrenchLocale());
QString LongTimeText(QTime time, const QLocale& locale = ui::FrenchLocale());

} // namespace almanix
