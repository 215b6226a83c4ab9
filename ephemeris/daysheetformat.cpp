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

} // namespace almanix
