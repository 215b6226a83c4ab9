// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/daysheetformat.h"

namespace almanix {

QString LongTimeFormatWithoutZone(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    // What separated the zone from the time goes with it.
    out = out.trimmed();
    while (out.endsWith(QLatin1Char('(')) || out.endsWith(QLatin1Char(')')))
        out = out.chopped(1).trimmed();
    out.remove(QStringLiteral("()"));
    return out.trimmed().isEmpty() ? QStringLiteral("HH:mm:ss") : out.trimmed();
}

QString LongDateText(QDate date, const QLocale& locale) {
    return locale.toString(date, QLocale::LongFormat);
}

QString ShortDateText(QDate date, const QLocale& locale) {
    return locale.toString(date, QLocale::ShortFormat);
}

QString LongTimeText(QTime time, const QLocale& locale) {
    return locale.toString(time, LongTimeFormatWithoutZone(locale));
}

QString ShortDateFormatWithoutYear(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype first = format.indexOf(QLatin1Char('y'));
    if (first < 0)
        return format;
    const qsizetype last = format.lastIndexOf(QLatin1Char('y'));
    const auto isSeparator = [&format](qsizetype i) { return !format[i].isLetter(); };
    if (last == format.size() - 1) {
        // "dd/MM/yyyy": the year and the separator before it.
        qsizetype from = first;
        while (from > 0 && isSeparator(from - 1))
            --from;
        format.truncate(from);
    } else {
        // "yyyy-MM-dd": the year and the separator after it.
        qsizetype to = last + 1;
        while (to < format.size() && isSeparator(to))
            ++to;
        format.remove(first, to - first);
    }
    return format;
}

QString DayMonthTimeText(QDate date, QTime time, int year, const QLocale& locale) {
    const QString day = date.year() == year
                            ? locale.toString(date, ShortDateFormatWithoutYear(locale))
                            : ShortDateText(date, locale);
    return day + QLatin1Char(' ') + locale.toString(time, QLocale::ShortFormat);
}

} // namespace almanix
