// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tray icon shows for a date, and when the next day begins.

#include <QDateTime>
#include <QString>

namespace almanix {

// The index of the day icon: the day of the month minus one (0..30).
int TrayIconIndex(const QDate& date);

// The tray tooltip: "Almanix : " and the date in the French short date format.
QString TrayHint(const QDate& date);

// Milliseconds from now to the next local midnight (at least 1). A day that has no midnight
// (a clock change at 00:00) begins at its first valid instant.
qint64 MsecsToNextMidnight(const QDateTime& now);

} // namespace almanix
