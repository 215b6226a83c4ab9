// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/traydate.h"

#include <QCoreApplication>
#include <QLocale>

#include "ui/frenchlocale.h"

namespace almanix {

int TrayIconIndex(const QDate& date) {
    return date.day() - 1;
}

QString TrayHint(const QDate& date) {
    const QString shown = ui::FrenchLocale().toString(date, QLocale::ShortFormat);
    return QCoreApplication::translate("TrayHint", "Almanix : %1").arg(shown);
}

qint64 MsecsToNextMidnight(const QDateTime& now) {
    const QDateTime local = now.toLocalTime();
    const QDateTime next = local.date().addDays(1).startOfDay();
    return std::max<qint64>(1, local.msecsTo(next));
}

} // namespace almanix
