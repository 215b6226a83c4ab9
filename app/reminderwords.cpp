// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminderwords.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "almanac/phasenames.h"
#include "almanac/seasonnames.h"
#include "platform/qtdates.h"
#include "platform/stdstring.h"
#include "ui/frenchlocale.h"

namespace almanix {
namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("ReminderWords", text);
}

// "Dimanche 13 décembre", or "dimanche 13 décembre" within a sentence.
QString DayText(const CalendarDate& day, bool capital) {
    QString text = ui::FrenchLocale().toString(ToQDate(day), QStringLiteral("dddd d MMMM"));
    if (capital && !text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// "16 h 53", "6 h 02": the minute the event falls in, on the wall clock.
QString TimeText(UtInstant event, const TimeZone& zone) {
    const ClockTime time = ToLocal(event, zone).Time();
    return Tr("%1 h %2").arg(time.hour).arg(time.minute, 2, 10, QLatin1Char('0'));
}

// "Lucie", "Lucie et Marc", "Lucie, Marc et Luce".
QString NamesText(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names)
        list.append(platform::ToQString(name));
    if (list.size() < 2)
        return list.value(0);
    const QString last = list.takeLast();
    return Tr("%1 et %2").arg(list.join(Tr(", ")), last);
}

int MinutesLeft(UtInstant event, UtInstant now) {
    const std::int64_t msecs = event.Milliseconds() - now.Milliseconds();
    return static_cast<int>(std::max<std::int64_t>(1, msecs / 60'000));
}

} // namespace

ReminderText ReminderWords(const Reminder& reminder, UtInstant now, const TimeZone& zone) {
    switch (reminder.kind) {
    case ReminderKind::NameDay:
        return {Tr("Bonne fête à %1 !").arg(NamesText(reminder.names)),
                DayText(reminder.day, true)};
    case ReminderKind::HolidayEve:
        return {Tr("Jour férié demain"), Tr("Demain, %1 : %2 (jour férié)")
                                             .arg(DayText(reminder.holidayDate, false),
                                                  platform::ToQString(reminder.holiday))};
    case ReminderKind::Sunset:
        return {Tr("Coucher du soleil"), Tr("Coucher du soleil dans %1 min, à %2")
                                             .arg(MinutesLeft(reminder.event, now))
                                             .arg(TimeText(reminder.event, zone))};
    case ReminderKind::GoldenHour:
        return {Tr("Heure dorée"), Tr("Heure dorée dans %1 min, à %2")
                                       .arg(MinutesLeft(reminder.event, now))
                                       .arg(TimeText(reminder.event, zone))};
    case ReminderKind::MoonPhase: {
        const QString name = platform::ToQString(PrincipalPhaseName(reminder.phase));
        return {name, Tr("%1 aujourd'hui à %2").arg(name, TimeText(reminder.event, zone))};
    }
    case ReminderKind::Season: {
        const QString name = platform::ToQString(
            SeasonStartName(static_cast<int>(reminder.season), reminder.hemisphere));
        return {name, Tr("%1 aujourd'hui à %2").arg(name, TimeText(reminder.event, zone))};
    }
    }
    return {};
}

QString ReminderLine(const ReminderText& text) {
    return Tr("Almanix : %1 — %2").arg(text.summary, text.body);
}

} // namespace almanix
