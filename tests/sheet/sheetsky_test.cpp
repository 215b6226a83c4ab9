// SPDX-License-Identifier: GPL-3.0-or-later
// The built program with the sky of the day: what it printed before stays as it was, and the
// day's events are those of the day it shows.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <cmath>
#include <cstdio>
#include <utility>

#include "sheetrun.h"

using almanix::testing::RunSheet;
using almanix::testing::SheetRun;

namespace {

// The principal phases' names as the sheet wrote them before it took the calendar's words, and
// those words; a name in the list of phases is padded to the same column.
constexpr int kPhaseColumn = 17;
const std::pair<const char*, const char*> kRenamedPhases[] = {
    {"Nouvelle Lune", "Nouvelle lune"},
    {"1er Quartier", "Premier quartier"},
    {"Pleine Lune", "Pleine lune"},
    {"Dernier Quartier", "Dernier quartier"},
};

QString Earlier(const QString& name) {
    QFile file(QStringLiteral(ALMANIX_EARLIER_OUTPUT "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QString text = QString::fromUtf8(file.readAll());
    for (const auto& [before, now] : kRenamedPhases) {
        text.replace(QStringLiteral("%1 ").arg(QString::fromUtf8(before), -kPhaseColumn),
                     QStringLiteral("%1 ").arg(QString::fromUtf8(now), -kPhaseColumn));
        text.replace(QString::fromUtf8(before), QString::fromUtf8(now));
    }
    return text;
}

// A number as the program printed it before the sky of the day: Julian-day-like instants to 17
// significant digits, the position to 6 decimals, other fractions to 12 significant digits.
QString EarlierText(const QString& key, double value) {
    char text[64];
    if (key == QLatin1String("ut_tdatetime") || key == QLatin1String("instant_tdatetime"))
        std::snprintf(text, sizeof text, "%.17g", value);
    else if (key == QLatin1String("latitude") || key == QLatin1String("longitude_east"))
        std::snprintf(text, sizeof text, "%.6f", value);
    else
        std::snprintf(text, sizeof text, "%.12g", value);
    return QString::fromLatin1(text);
}

// Every value of `earlier` is in `now` under the same key: strings, nulls and arrays as they
// were, numbers printed the earlier way giving the earlier text.
void ExpectKept(const QJsonValue& earlier, const QJsonValue& now, const QString& path,
                const QString& key) {
    const std::string where = path.toStdString();
    switch (earlier.type()) {
    case QJsonValue::Object: {
        ASSERT_TRUE(now.isObject()) << where;
        const QJsonObject e = earlier.toObject();
        const QJsonObject n = now.toObject();
        for (auto it = e.begin(); it != e.end(); ++it) {
            ASSERT_TRUE(n.contains(it.key())) << where << "." << it.key().toStdString();
            ExpectKept(it.value(), n[it.key()], path + QLatin1Char('.') + it.key(), it.key());
        }
        break;
    }
    case QJsonValue::Array: {
        ASSERT_TRUE(now.isArray()) << where;
        const QJsonArray e = earlier.toArray();
        const QJsonArray n = now.toArray();
        ASSERT_EQ(e.size(), n.size()) << where;
        for (qsizetype i = 0; i < e.size(); ++i)
            ExpectKept(e[i], n[i], path + QStringLiteral("[%1]").arg(i), key);
        break;
    }
    case QJsonValue::Double:
        ASSERT_TRUE(now.isDouble()) << where;
        EXPECT_EQ(EarlierText(key, now.toDouble()).toStdString(),
                  EarlierText(key, earlier.toDouble()).toStdString())
            << where;
        break;
    default: // strings, null, true and false
        EXPECT_EQ(now.type(), earlier.type()) << where;
        EXPECT_EQ(now.toVariant().toString().toStdString(),
                  earlier.toVariant().toString().toStdString())
            << where;
    }
}

struct EarlierCase {
    const char* name;
    const char* tz;
    QStringList args;
    // What a polar day or night, or the local day's sun, now says in their place: earlier lines
    // and the new one, and the JSON keys whose values changed.
    QStringList replacedLines = {};
    QString newLine = {};
    QStringList changedKeys = {};
};

// The sun's lines and keys the earlier sheets had for a polar day or night: every day now has its
// solar noon, and a polar day or night is said, not reported as an error.
const QStringList kEarlierPolarLines = {
    QStringLiteral("Soleil :  Lever —  Maxi —  Coucher —"),
    QStringLiteral("         (le soleil ne franchit pas l'horizon ce jour-là)")};
const QStringList kChangedPolarKeys = {QStringLiteral("solar_noon"), QStringLiteral("sun_error")};

const EarlierCase kEarlierCases[] = {
    {"paris-summer",
     "Europe/Paris",
     {"--date", "2024-06-21", "--lat", "48.833333", "--lon", "2.333333", "--city", "Paris"}},
    {"paris-winter-evening",
     "Europe/Paris",
     {"--date", "2024-12-21T18:30", "--lat", "48:50N", "--lon", "2:20E", "--city", "Paris"}},
    {"paris-default", "Europe/Paris", {"--date", "2024-02-29T12:00"}},
    // The sun's events are now the local day's: the sunrise of the 20th in Sydney (the earlier
    // sheet gave the 21st's), the sunset of the night before in Oulu (the earlier one, the
    // next's), the sunrise of the 21st in Tokyo.
    {"sydney",
     "Australia/Sydney",
     {"--date", "2024-03-20", "--lat", "33.8688S", "--lon", "151.2093E", "--city", "Sydney"},
     {QStringLiteral("Soleil :  Lever 06:59:06  Maxi 13:02:35  Coucher 19:06:18")},
     "Soleil :  Lever 06:58:20  Maxi 13:02:35  Coucher 19:06:18",
     {QStringLiteral("sunrise")}},
    {"oulu",
     "Europe/Helsinki",
     {"--date", "2024-06-21", "--lat", "65N", "--lon", "25.5E", "--city", "Oulu"},
     {QStringLiteral("Soleil :  Lever 02:19:02  Maxi 13:19:54  Coucher 00:21:00")},
     "Soleil :  Lever 02:18:39  Maxi 13:19:54  Coucher 00:20:56",
     {QStringLiteral("sunrise"), QStringLiteral("sunset")}},
    {"polar-day",
     "Europe/Oslo",
     {"--date", "2024-06-21", "--lat", "70N", "--lon", "25E", "--city", "Tromsø"},
     kEarlierPolarLines,
     "Soleil :  Jour polaire  Maxi 12:21:54",
     kChangedPolarKeys},
    {"polar-night",
     "Europe/Oslo",
     {"--date", "2024-12-21", "--lat", "78.22N", "--lon", "15.65E", "--city", "Longyearbyen"},
     kEarlierPolarLines,
     "Soleil :  Nuit polaire  Maxi 11:55:39",
     kChangedPolarKeys},
    {"tokyo",
     "Asia/Tokyo",
     {"--date", "2024-06-21T06:00", "--lat", "35.69", "--lon", "139.69", "--city", "Tokyo"},
     {QStringLiteral("Soleil :  Lever 04:25:56  Maxi 11:43:04  Coucher 19:00:26")},
     "Soleil :  Lever 04:25:42  Maxi 11:43:04  Coucher 19:00:26",
     {QStringLiteral("sunrise")}},
    {"new-york",
     "America/New_York",
     {"--date", "2024-11-03T01:30", "--lat", "40.7128", "--lon", "74.006W", "--city", "New York"}},
    {"utc",
     "Europe/Paris",
     {"--date", "2024-03-31T02:30", "--utc", "--lat", "48.833333", "--lon", "2.333333"}},
    {"year-end",
     "Europe/Paris",
     {"--date", "2024-12-30T08:00", "--days", "3", "--lat", "48.833333", "--lon", "2.333333"}},
    // 1583 had none of the public holidays the law later made: its earlier list is left out.
    {"first-day",
     "Europe/Paris",
     {"--date", "1583-01-01", "--lat", "48.833333", "--lon", "2.333333"}},
    {"last-day",
     "Europe/Paris",
     {"--date", "9999-12-31T23:59", "--lat", "48.833333", "--lon", "2.333333"}},
};

QStringList EventKeys() {
    return {"sunrise", "solar_noon", "sunset", "moonrise", "moon_transit", "moonset"};
}

// The events of one day of the JSON: the sun's, the twilights', the golden and blue hours' and
// the moon's.
QList<QPair<QString, QJsonValue>> DayEvents(const QJsonObject& day) {
    QList<QPair<QString, QJsonValue>> events;
    for (const QString& key : EventKeys())
        events.append({key, day[key]});
    const QJsonObject twilight = day["twilight"].toObject();
    for (const char* kind : {"civil", "nautical", "astronomical"})
        for (const char* edge : {"dawn", "dusk"})
            events.append({QStringLiteral("%1 %2").arg(QLatin1String(kind), QLatin1String(edge)),
                           twilight[QLatin1String(kind)].toObject()[QLatin1String(edge)]});
    for (const char* hours : {"golden_hour", "blue_hour"})
        for (const char* half : {"morning", "evening"})
            for (const char* edge : {"start", "end"})
                events.append(
                    {QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(hours), QLatin1String(half), QLatin1String(edge)),
                     day[QLatin1String(hours)]
                         .toObject()[QLatin1String(half)]
                         .toObject()[QLatin1String(edge)]});
    return events;
}

} // namespace

// The sheets printed before the sky of the day joined them (tests/sheet/earlier_output), the
// phases under their present names: every line of text is still there in its order, every JSON
// value still there with its digits (the numbers now print in full: printed the earlier way, they
// give the earlier text).
TEST(SheetSky, EarlierValuesKeepTheirDigits) {
    for (const EarlierCase& c : kEarlierCases) {
        SCOPED_TRACE(c.name);
        const QString tz = QString::fromLatin1(c.tz);
        const SheetRun text = RunSheet(c.args, tz);
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        const QStringList now = text.out.split(QLatin1Char('\n'));
        qsizetype at = 0;
        if (!c.newLine.isEmpty()) {
            EXPECT_TRUE(now.contains(c.newLine)) << text.out.toStdString();
        }
        for (const QString& line :
             Earlier(QLatin1String(c.name) + QStringLiteral(".txt")).split(QLatin1Char('\n'))) {
            if (c.replacedLines.contains(line))
                continue;
            while (at < now.size() && now[at] != line)
                ++at;
            ASSERT_LT(at, now.size()) << "missing or out of order: " << line.toStdString();
            ++at;
        }

        const SheetRun json = RunSheet(c.args + QStringList{"--json"}, tz);
        ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
        QJsonParseError error;
        const QJsonDocument nowJson = QJsonDocument::fromJson(json.out.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
        QJsonDocument earlier = QJsonDocument::fromJson(
            Earlier(QLatin1String(c.name) + QStringLiteral(".json")).toUtf8());
        ASSERT_FALSE(earlier.isNull());
        if (!c.changedKeys.isEmpty()) {
            QJsonObject day = earlier.object();
            for (const QString& key : c.changedKeys)
                day.remove(key);
            earlier.setObject(day);
        }
        const QJsonValue e =
            earlier.isArray() ? QJsonValue(earlier.array()) : QJsonValue(earlier.object());
        const QJsonValue n =
            nowJson.isArray() ? QJsonValue(nowJson.array()) : QJsonValue(nowJson.object());
        ExpectKept(e, n, QLatin1String(c.name), QString());
    }
}

// Each event of a day is on that day of the wall clock; with --utc, on that UT day.
TEST(SheetSky, EventsAreThoseOfTheDayShown) {
    const QTimeZone paris("Europe/Paris");
    for (bool utc : {false, true}) {
        SCOPED_TRACE(utc ? "UT" : "Paris");
        QStringList args = {"--date",   "2024-10-10", "--lat", "48.833333", "--lon",
                            "2.333333", "--days",     "30",    "--json"};
        if (utc)
            args << "--utc";
        const SheetRun r = RunSheet(args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QJsonArray days = QJsonDocument::fromJson(r.out.toUtf8()).array();
        ASSERT_EQ(days.size(), 30);
        int moonEvents = 0;
        int lightEvents = 0;
        for (const QJsonValue& day : days) {
            const QJsonObject o = day.toObject();
            const QDate date = QDate::fromString(o["date"].toString(), Qt::ISODate);
            for (const auto& [name, event] : DayEvents(o)) {
                if (event.isNull())
                    continue;
                const std::string what =
                    o["date"].toString().toStdString() + " " + name.toStdString();
                // To the millisecond, as the sheet takes it for the wall clock.
                const QDateTime at =
                    QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)
                        .addMSecs(
                            std::llround(event.toObject()["ut_tdatetime"].toDouble() * 86400000.0));
                const QDateTime local = utc ? at.toUTC() : at.toTimeZone(paris);
                // The sun's events keep the sheet's own rule: the local date taken as a UT day.
                if (!name.startsWith(QLatin1String("sun")) && name != QLatin1String("solar_noon")) {
                    EXPECT_EQ(local.date(), date) << what;
                }
                EXPECT_EQ(event.toObject()["local"].toString(),
                          local.time().toString(QStringLiteral("HH:mm:ss")))
                    << what;
                moonEvents += name.startsWith(QLatin1String("moon"));
                lightEvents += name.contains(QLatin1String("_hour"));
            }
        }
        // About 29 of each in 30 days.
        EXPECT_GT(moonEvents, 80);
        // Paris in October has every edge of both lights, morning and evening.
        EXPECT_EQ(lightEvents, 30 * 8);
    }
}
