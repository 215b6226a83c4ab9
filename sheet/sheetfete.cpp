// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetfete.h"

#include <QLocale>
#include <QStringList>
#include <string>

#include "platform/quotedtext.h"
#include "platform/stdstring.h"
#include "sheetformat.h"

namespace almanix::sheet {
namespace {

QString TwoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString FrenchDayOfYear(const NameDayDate& date) {
    const QString day = date.day == 1 ? QStringLiteral("1er") : QString::number(date.day);
    return day + QLatin1Char(' ') +
           QLocale(QLocale::French, QLocale::France).standaloneMonthName(date.month);
}

std::variant<QString, UsageError> NameDayAnswer(const QString& firstName, bool json) {
    const NameDayMatch match = FindNameDay(firstName.toStdString());
    if (!match.name.empty()) {
        const QString name = platform::ToQString(match.name);
        QStringList days;
        if (json) {
            for (const NameDayDate& date : match.days)
                days << JsonString(TwoDigits(date.month) + QLatin1Char('-') + TwoDigits(date.day));
            return QStringLiteral("{\"name\": %1, \"days\": [%2]}\n")
                .arg(JsonString(name), days.join(QStringLiteral(", ")));
        }
        for (const NameDayDate& date : match.days)
            days << FrenchDayOfYear(date);
        return name + QStringLiteral(" : ") + days.join(QStringLiteral(", ")) + QLatin1Char('\n');
    }
    QStringList near;
    for (const std::string& name : match.nearNames)
        near << platform::ToQString(name);
    return UsageError{QStringLiteral("almanix-sheet : aucune fête pour %1 ; %2")
                          .arg(platform::Quoted(firstName),
                               near.isEmpty() ? QStringLiteral("aucun prénom proche")
                                              : QStringLiteral("prénoms proches : ") +
                                                    near.join(QStringLiteral(", ")))};
}

} // namespace almanix::sheet
