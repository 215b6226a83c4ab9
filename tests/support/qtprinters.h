// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// GoogleTest prints Qt strings as text in its failure messages.

#include <QDate>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(QDate date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}
