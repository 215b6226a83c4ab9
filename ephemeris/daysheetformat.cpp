#include "ephemeris/daysheetformat.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdlib>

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

namespace {

// The day sheet's words.
QString Tr(const char* text) {
    return QCoreApplication::translate("almanix::DaySheetWindow", text);
}

// "+1 min 32 s", "−45 s", "+2 min", "0 s".
QString ChangeText(double seconds) {
    const long long change = std::llround(seconds);
    const long long size = std::llabs(change);
    QString text = change > 0   ? QStringLiteral("+")
                   : change < 0 ? QStringLiteral("\u2212")
                                : QString();
    if (size >= 60)
        text += Tr("%1 min").arg(size / 60);
    if (size >= 60 && size % 60 != 0)
        text += QLatin1Char(' ');
    if (size < 60 || size % 60 != 0)
        text += Tr("%1 s").arg(size % 60);
    return text;
}

} // namespace

QString DayLengthText(double seconds, std::optional<double> changeSeconds) {
    const auto minutes = static_cast<long long>(std::floor(seconds / 60));
    QString text = Tr("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
    if (changeSeconds)
        text += QStringLiteral(" (%1)").arg(ChangeText(*changeSeconds));
    return text;
}

} // namespace almanix
