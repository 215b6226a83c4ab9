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

QString ShortDateTimeText(QDate date, QTime time, const QLocale& locale) {
    return ShortDateText(date, locale) + QLatin1Char(' ') +
           locale.toString(time, QLocale::ShortFormat);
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
