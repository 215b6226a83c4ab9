// SPDX-License-Identifier: GPL-3.0-or-later
// The built program, run as users run it.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "almanac/placesindex.h"
#include "almanix/version.h"
#include "sheetrun.h"

using almanix::testing::RunSheet;
using almanix::testing::SheetRun;

namespace {

const QStringList kParis21June = {"--date", "2024-06-21", "--lat",  "48.833333",
                                  "--lon",  "1.666667",   "--city", "Paris"};

} // namespace

TEST(SheetProgram, BadInputPrintsOneFrenchLineAndExitsWith2) {
    for (const QStringList& args :
         {QStringList{"--nope"}, QStringList{"--date", "2024-02-30"}, QStringList{"--lat", "91"},
          QStringList{"--lon", "200E"}, QStringList{"--days", "0"}}) {
        const SheetRun r = RunSheet(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(args.last())) << r.err.toStdString();
    }
    const SheetRun version = RunSheet({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out,
              QStringLiteral("almanix-sheet %1\n").arg(QString::fromLatin1(almanix::kVersion)));
}

TEST(SheetProgram, JsonSheetOfTheSummerSolsticeInParis) {
    const SheetRun r = RunSheet(kParis21June + QStringList{"--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    EXPECT_EQ(o["date"].toString(), "2024-06-21");
    EXPECT_EQ(o["instant"].toString(), "2024-06-21T00:00:00");
    EXPECT_EQ(o["instant_tdatetime"].toDouble(), 45464);
    EXPECT_EQ(o["utc_offset_minutes"].toInt(), 120);
    const QJsonObject rise = o["sunrise"].toObject();
    EXPECT_EQ(rise["ut"].toString(), "2024-06-21T03:49:52.98Z");
    EXPECT_EQ(rise["local"].toString(), "05:49:52");
    EXPECT_NEAR(rise["ut_tdatetime"].toDouble(), 45464.159641, 1e-6);
    EXPECT_EQ(o["solar_noon"].toObject()["ut"].toString(), "2024-06-21T11:55:15.05Z");
    EXPECT_EQ(o["sunset"].toObject()["local"].toString(), "22:00:36");
    EXPECT_TRUE(o["sun_error"].isNull());
    EXPECT_EQ(o["week"].toInt(), 25);
    EXPECT_EQ(o["days_elapsed"].toInt(), 173);
    EXPECT_EQ(o["days_remaining"].toInt(), 193);
    EXPECT_EQ(o["easter"].toString(), "2024-03-31");
    const QJsonArray holidays = o["holidays"].toArray();
    ASSERT_EQ(holidays.size(), 13);
    EXPECT_EQ(holidays[0].toObject()["name"].toString(), QStringLiteral("Pâques"));
    EXPECT_EQ(holidays[12].toObject()["date"].toString(), "2024-12-25");
    const QJsonObject moon = o["moon"].toObject();
    EXPECT_EQ(moon["phase_octant"].toInt(), 4); // full moon on 22 June 2024
    EXPECT_EQ(moon["phase_name"].toString(), QStringLiteral("Pleine lune"));
    EXPECT_GT(moon["illuminated_fraction"].toDouble(), 0.95);
    EXPECT_GT(moon["phase_angle"].toDouble(), 0); // still waxing
    EXPECT_NEAR(o["sun"].toObject()["ecliptic_longitude"].toDouble(), 90.124, 0.001);
    EXPECT_FALSE(o["name_days"].toString().isEmpty());
}

TEST(SheetProgram, PolarDayLeavesOnlyTheSunEventsOut) {
    const SheetRun r = RunSheet({"--date", "2024-06-21", "--lat", "70N", "--lon", "25E", "--json"},
                                QStringLiteral("Europe/Oslo"));
    ASSERT_EQ(r.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_TRUE(o["sunrise"].isNull() && o["sunset"].isNull());
    EXPECT_EQ(o["solar_noon"]["local"].toString(), "12:21:54");
    EXPECT_NEAR(o["solar_noon"]["altitude_deg"].toDouble(), 43.4, 0.05);
    EXPECT_EQ(o["polar"].toString(), "day");
    EXPECT_EQ(o["sun_error"].toString(), "No rises or sets calculable");
    EXPECT_EQ(o["day_length_seconds"].toDouble(), 86400);
    EXPECT_EQ(o["week"].toInt(), 25);
    const SheetRun night =
        RunSheet({"--date", "2024-12-21", "--lat", "78.22N", "--lon", "15.65E", "--json"},
                 QStringLiteral("Europe/Oslo"));
    const QJsonObject n = QJsonDocument::fromJson(night.out.toUtf8()).object();
    EXPECT_EQ(n["polar"].toString(), "night");
    EXPECT_EQ(n["day_length_seconds"].toDouble(), 0);
    EXPECT_EQ(n["sun_error"].toString(), "No rises or sets calculable");

    // The text says it in French, in place of the sunrise and sunset, with the note that the sun
    // crosses the horizon neither way.
    const SheetRun text = RunSheet({"--date", "2024-06-21", "--lat", "70N", "--lon", "25E"},
                                   QStringLiteral("Europe/Oslo"));
    EXPECT_TRUE(text.out.contains(
        QStringLiteral("Soleil :  Jour polaire  Maxi 12:21:54\n"
                       "         (le soleil ne franchit pas l'horizon ce jour-là)\n"
                       "          Durée du jour 24 h 0 min (0 s)\n")))
        << text.out.toStdString();
    // Near the pole the sun rises by its declination alone, and does not set that day: no note
    // beside a real crossing.
    const SheetRun pole =
        RunSheet({"--date", "2024-03-18", "--lat", "89.99", "--lon", "2.3"}, QStringLiteral("UTC"));
    EXPECT_TRUE(pole.out.contains(QStringLiteral("Lever 01:06:55  Maxi ")))
        << pole.out.toStdString();
    EXPECT_TRUE(pole.out.contains(QStringLiteral("  Coucher —\n")));
    EXPECT_FALSE(pole.out.contains(QStringLiteral("franchit")));
    EXPECT_FALSE(pole.out.contains(QStringLiteral("No rises")));
}

TEST(SheetProgram, AWallTimeSkippedBySummerTimeIsTheOneTheClockShows) {
    // 02:30 does not exist on 31 March 2024 in Paris: read in winter time it is 03:30.
    const SheetRun r = RunSheet(
        {"--date", "2024-03-31T02:30", "--lat", "48.833333", "--lon", "2.333333", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(o["instant"].toString(), "2024-03-31T03:30:00");
    EXPECT_EQ(o["utc_offset_minutes"].toInt(), 120);
    // In UT the same wall time exists, whatever TZ says.
    const SheetRun utc = RunSheet({"--date", "2024-03-31T02:30", "--utc", "--json"});
    const QJsonObject u = QJsonDocument::fromJson(utc.out.toUtf8()).object();
    EXPECT_EQ(u["instant"].toString(), "2024-03-31T02:30:00");
    EXPECT_EQ(u["utc_offset_minutes"].toInt(), 0);
    // Shown twice in October: the second time, in winter time.
    const SheetRun twice = RunSheet({"--date", "2024-10-27T02:30", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(twice.out.toUtf8()).object()["utc_offset_minutes"].toInt(),
              60);
}

TEST(SheetProgram, DaysBeyondTheCalendarAreRefusedInFrench) {
    const SheetRun r = RunSheet({"--date", "9999-12-31", "--days", "2"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("9999-12-31"))) << r.err.toStdString();
    EXPECT_EQ(RunSheet({"--date", "9999-12-31"}).exitCode, 0);
}

TEST(SheetProgram, TextSheetInFrench) {
    const SheetRun r = RunSheet(kParis21June);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Ephéméride : vendredi 21 juin 2024\n")))
        << r.out.toStdString();
    for (const char* expected :
         {"Lever 05:49:52", "Maxi 13:55:15", "Coucher 22:00:36", "semaine N° 25",
          "jours écoulés 173", "jours restants 193", "Pleine lune", "Pâques", "31/03/2024", "Noël",
          "25/12/2024", "UTC+02:00"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(expected))) << expected;
    for (const QString& line : r.out.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

TEST(SheetProgram, DaysMakeAnAlmanacAcrossTheSummerTimeChange) {
    const SheetRun r = RunSheet({"--date", "2024-03-30T12:00", "--lat", "48.833333", "--lon",
                                 "2.333333", "--days", "3", "--json"});
    ASSERT_EQ(r.exitCode, 0);
    const QJsonArray days = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days[0].toObject()["date"].toString(), "2024-03-30");
    EXPECT_EQ(days[2].toObject()["instant"].toString(), "2024-04-01T12:00:00");
    EXPECT_EQ(days[0].toObject()["utc_offset_minutes"].toInt(), 60);
    EXPECT_EQ(days[2].toObject()["utc_offset_minutes"].toInt(), 120);
    // The clock moves an hour forward: the sunrise in local time jumps by about an hour.
    const QString before = days[0].toObject()["sunrise"].toObject()["local"].toString();
    const QString after = days[2].toObject()["sunrise"].toObject()["local"].toString();
    EXPECT_TRUE(before.startsWith("06:")) << before.toStdString();
    EXPECT_TRUE(after.startsWith("07:")) << after.toStdString();

    const SheetRun text =
        RunSheet({"--date", "2024-03-30", "--lat", "48.8", "--lon", "2.3", "--days", "2"});
    EXPECT_EQ(text.out.count(QStringLiteral("Ephéméride : ")), 2);
}

// A portable copy of the program with a hostile almanix.ini beside it: the sheet comes out
// whole, for Paris where the file is refused, with one French line on stderr per problem.
TEST(SheetProgram, HostilePreferencesBesideAPortableCopy) {
    struct Case {
        const char* name;
        std::function<bool(const QString& path)> make;
        QString city;
        QString warning; // the start of the one line on stderr; empty: none
    };
    const auto write = [](const QByteArray& bytes) {
        return [bytes](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
    };
    const Case cases[] = {
        {"NUL in the city", write(QByteArray("[prefs]\r\nville=Ly\0on\r\n", 22)), "Ly on", ""},
        {"named pipe",
         [](const QString& path) { return ::mkfifo(QFile::encodeName(path), 0600) == 0; }, "Paris",
         "almanix-sheet : Impossible de lire "},
        {"latitude out of range", write("[prefs]\r\nlatitude\xB0=1000\r\nville=Lyon\r\n"), "Lyon",
         "almanix-sheet : Position hors limites dans "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("almanix-sheet"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ALMANIX_SHEET_PROGRAM), program));
        ASSERT_TRUE(c.make(dir.filePath(QStringLiteral("almanix.ini"))));
        const SheetRun r =
            RunSheet({"--date", "2024-06-21"}, QStringLiteral("Europe/Paris"), program);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("Lever "))) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("Pâques"))) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(u'\n' + c.city + QStringLiteral(" : "))) << r.out.toStdString();
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        } else {
            EXPECT_TRUE(r.err.startsWith(c.warning)) << r.err.toStdString();
            EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        }
    }
}

// Arguments that once crashed the program or reached the terminal raw: each gives one French
// line on stderr, nothing on stdout and the code 2.
TEST(SheetProgram, HostileArguments) {
    const struct {
        QStringList args;
        const char* named; // in the message
    } cases[] = {
        {{"--date", "9999-12-31", "--days", "2"}, "9999-12-31"},
        {{"--date", "9999-12-25T12:00", "--days", "3660", "--json"}, "3660"},
        {{"--date", "2024-06-21\n--lat 0"}, "2024-06-21\\n--lat 0"},
        {{"--date", "2024-06-21\n"}, "2024-06-21\\n"},
        {{"--date", "\x1b[2J\x1b[H"}, "\\x1b[2J\\x1b[H"},
        {{"--lat", "48\x1b]0;titre\x07"}, "48\\x1b]0;titre\\x07"},
        {{"--lon", "2\r\nE"}, "2\\r\\nE"},
        {{"--city", "Paris\n\nFaux titre"}, "Paris\\n\\nFaux titre"},
        {{"--city", "\x1b[31mRouge"}, "\\x1b[31mRouge"},
        {{"--days", "3661"}, "3661"},
        {{"--days", "99999999999999999999"}, "99999999999999999999"},
        {{"--days", "-1"}, "-1"},
    };
    for (const auto& c : cases) {
        const SheetRun r = RunSheet(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, 2) << what << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << what;
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << what << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith(QLatin1Char('\n')));
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("almanix-sheet : "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.named))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QLatin1Char('\x1b')) || r.err.contains(QLatin1Char('\r')))
            << what;
    }
    // The last day itself is fine.
    const SheetRun last = RunSheet({"--date", "9999-12-31", "--lat", "48.8", "--lon", "2.3"});
    EXPECT_EQ(last.exitCode, 0) << last.err.toStdString();
    EXPECT_TRUE(last.out.startsWith(QStringLiteral("Ephéméride : vendredi 31 décembre 9999")));
}

// Within a tenth of a degree of a pole the sun's altitude changes with its declination more than
// with the hour: the day's crossings are found from the altitude itself, each in its day, never one
// of another day; a short day between a sunrise and a sunset is kept.
TEST(SheetProgram, NearThePoleOnlyTheDaysOwnCrossings) {
    const struct {
        const char* date;
        const char* latitude;
        const char* rise;
        const char* set;
        int lengthSeconds;
    } cases[] = {
        {"2024-03-18", "89.99", "01:06:55", nullptr, 82385},
        {"2024-03-18", "89.95", "02:47:09", nullptr, 76371},
        {"2024-03-22", "-89.905", "06:19:06", "11:30:58", 18712},
    };
    for (const auto& c : cases) {
        const SheetRun r =
            RunSheet({"--date", c.date, "--lat", c.latitude, "--lon", "2.333333", "--json"},
                     QStringLiteral("UTC"));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
        const std::string where = std::string(c.date) + " " + c.latitude;
        for (const auto& [key, expected] : {std::pair{"sunrise", c.rise}, {"sunset", c.set}}) {
            const QJsonValue event = o[QLatin1String(key)];
            ASSERT_EQ(!event.isNull(), expected != nullptr) << where << " " << key;
            if (expected) {
                EXPECT_EQ(event["local"].toString(), QLatin1String(expected)) << where;
                EXPECT_TRUE(event["ut"].toString().startsWith(QLatin1String(c.date))) << where;
            }
        }
        EXPECT_EQ(o["day_length_seconds"].toInt(), c.lengthSeconds) << where;
        EXPECT_TRUE(o["polar"].isNull()) << where;
        EXPECT_TRUE(o["sun_error"].isNull()) << where;
    }
}

// A long almanac written to a file tells its progress on stderr when that is a terminal (here
// the pseudo-terminal of script(1)), and clears the line at the end; into a pipe it says nothing.
TEST(SheetProgram, LongAlmanacProgressOnlyOnATerminal) {
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        GTEST_SKIP() << "no script(1)";
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("year.json"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/nonexistent"));
    p.setProcessEnvironment(env);
    p.start(script, {"-qec",
                     QStringLiteral("'%1' --date 2024-01-01 --days 400 --json > '%2'")
                         .arg(QStringLiteral(ALMANIX_SHEET_PROGRAM), out),
                     "/dev/null"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    const QString terminal = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(terminal.contains(QStringLiteral("\ralmanix-sheet : jour 30 sur 400")))
        << terminal.toStdString();
    EXPECT_TRUE(terminal.contains(QStringLiteral("jour 400 sur 400"))) << terminal.toStdString();
    EXPECT_TRUE(terminal.endsWith(QLatin1Char('\r'))) << terminal.toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).array().size(), 400);

    const SheetRun r = RunSheet(
        {"--date", "2024-01-01", "--lat", "48.8", "--lon", "2.3", "--days", "400", "--json"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    QJsonParseError error;
    const QJsonArray days = QJsonDocument::fromJson(r.out.toUtf8(), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    ASSERT_EQ(days.size(), 400);
    EXPECT_EQ(days[399].toObject()["date"].toString(), "2025-02-03");
}

// Output that cannot be written is a failure, not a success, whatever was asked for.
TEST(SheetProgram, AFullDiskIsReported) {
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    const QStringList asked[] = {{"--days", "3"}, {"--help"}, {"--version"}};
    for (const QStringList& args : asked) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/nonexistent"));
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(ALMANIX_SHEET_PROGRAM), args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(err.toStdString(), "almanix-sheet : écriture impossible sur la sortie standard : "
                                     "plus de place sur le disque\n");
        EXPECT_EQ(err.count(QLatin1Char('\n')), 1);
    }
}

// Started with its standard output closed (">&-"): the sheet is lost, and the program says so
// and ends with 1, as the manual page says.
TEST(SheetProgram, AClosedStandardOutputIsReported) {
    const QStringList asked[] = {{"--days", "3"}, {"--version"}, {"--fete", "Lucie"}};
    for (const QStringList& args : asked) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/nonexistent"));
        p.setProcessEnvironment(env);
        p.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
        p.start(QStringLiteral(ALMANIX_SHEET_PROGRAM), args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(err.startsWith("almanix-sheet : écriture impossible sur la sortie standard : "))
            << err.toStdString();
        EXPECT_EQ(err.count(QLatin1Char('\n')), 1);
    }
}

namespace {

QJsonObject JsonSheet(const QStringList& args, const QString& tz = QStringLiteral("Europe/Paris")) {
    const SheetRun r = RunSheet(args + QStringList{"--json"}, tz);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    return o;
}

// "name date" of each holiday of the JSON list, with "@region" for a region's own.
QStringList HolidayList(const QJsonObject& sheet) {
    QStringList out;
    for (const QJsonValue& v : sheet["holidays"].toArray()) {
        const QJsonObject h = v.toObject();
        QString entry = h["name"].toString() + u' ' + h["date"].toString();
        if (h.contains("region"))
            entry += u'@' + h["region"].toString();
        out << entry;
    }
    return out;
}

const QStringList kThirteen2026 = {"Pâques 2026-04-05",
                                   "Lundi Pâques 2026-04-06",
                                   "Ascension 2026-05-14",
                                   "Pentecôte 2026-05-24",
                                   "Lundi de Pentecôte 2026-05-25",
                                   "Jour de l'an 2026-01-01",
                                   "Fête du travail 2026-05-01",
                                   "Victoire 1945 2026-05-08",
                                   "Fête nationale 2026-07-14",
                                   "Assomption 2026-08-15",
                                   "Toussaint 2026-11-01",
                                   "Armistice 1918 2026-11-11",
                                   "Noël 2026-12-25"};

} // namespace

// Each region's own holidays follow the thirteen, in date order, in the JSON and in the text.
TEST(SheetProgram, EachRegionsHolidaysAfterTheThirteen) {
    const struct {
        const char* region;
        const char* heading; // of the text's holiday list
        QStringList extra;
    } cases[] = {
        {"metropole", "Jours fériés 2026\n", {}},
        {"alsace-moselle",
         "Jours fériés 2026 (Alsace-Moselle)\n",
         {"Vendredi saint 2026-04-03@alsace-moselle", "Saint-Étienne 2026-12-26@alsace-moselle"}},
        {"guadeloupe",
         "Jours fériés 2026 (Guadeloupe)\n",
         {"Abolition de l'esclavage 2026-05-27@guadeloupe"}},
        {"martinique",
         "Jours fériés 2026 (Martinique)\n",
         {"Abolition de l'esclavage 2026-05-22@martinique"}},
        {"guyane", "Jours fériés 2026 (Guyane)\n", {"Abolition de l'esclavage 2026-06-10@guyane"}},
        {"La Réunion",
         "Jours fériés 2026 (La Réunion)\n",
         {"Abolition de l'esclavage 2026-12-20@la-reunion"}},
        {"mayotte",
         "Jours fériés 2026 (Mayotte)\n",
         {"Abolition de l'esclavage 2026-04-27@mayotte"}},
        {"nouvelle-caledonie",
         "Jours fériés 2026 (Nouvelle-Calédonie)\n",
         {"Fête de la citoyenneté 2026-09-24@nouvelle-caledonie"}},
        {"Polynésie française",
         "Jours fériés 2026 (Polynésie française)\n",
         {"Arrivée de l'Évangile 2026-03-05@polynesie-francaise",
          "Vendredi saint 2026-04-03@polynesie-francaise",
          "Matāri'i i ni'a 2026-11-20@polynesie-francaise"}},
        {"saint-pierre-et-miquelon", "Jours fériés 2026 (Saint-Pierre-et-Miquelon)\n", {}},
        {"wallis-et-futuna",
         "Jours fériés 2026 (Wallis-et-Futuna)\n",
         {"Saint Pierre Chanel 2026-04-28@wallis-et-futuna",
          "Fête du territoire 2026-07-29@wallis-et-futuna"}},
        {"saint-barthelemy",
         "Jours fériés 2026 (Saint-Barthélemy)\n",
         {"Abolition de l'esclavage 2026-10-09@saint-barthelemy"}},
        {"saint-martin",
         "Jours fériés 2026 (Saint-Martin)\n",
         {"Abolition de l'esclavage 2026-05-28@saint-martin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        const QStringList args{"--date", "2026-03-01", "--lat",    "48.8",
                               "--lon",  "2.3",        "--region", QString::fromUtf8(c.region)};
        const QJsonObject o = JsonSheet(args);
        EXPECT_EQ(HolidayList(o), kThirteen2026 + c.extra);
        const SheetRun text = RunSheet(args);
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(c.heading))) << text.out.toStdString();
        for (const QString& extra : c.extra) {
            const QString name = extra.section(u' ', 0, -2);
            const QDate date =
                QDate::fromString(extra.section(u' ', -1).section(u'@', 0, 0), Qt::ISODate);
            EXPECT_TRUE(text.out.contains(QStringLiteral("%1 %2").arg(name, -20).arg(
                date.toString(QStringLiteral("dd/MM/yyyy")))))
                << text.out.toStdString();
        }
        for (const QString& line : text.out.split(u'\n'))
            EXPECT_LE(line.size(), 80) << line.toStdString();
    }
    EXPECT_EQ(JsonSheet({"--date", "2026-03-01", "--region", "guyane"})["region"].toString(),
              "guyane");
    EXPECT_EQ(JsonSheet({"--date", "2026-03-01"})["region"].toString(), "metropole");
}

// The holidays of a year are those the law made: 8 May from 1982, none before the Concordat;
// every date from 1583 is a sheet.
TEST(SheetProgram, HolidaysOnlyInTheYearsTheyWereHolidays) {
    const struct {
        const char* date;
        int count;
        const char* victoire; // the date of "Victoire 1945", or nullptr when it is not listed
    } cases[] = {
        {"1583-01-01", 0, nullptr},  {"1801-12-31", 0, nullptr},       {"1802-06-01", 6, nullptr},
        {"1981-05-08", 12, nullptr}, {"1982-05-08", 13, "1982-05-08"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const QJsonObject o = JsonSheet({"--date", c.date, "--lat", "48.8", "--lon", "2.3"});
        const QStringList holidays = HolidayList(o);
        EXPECT_EQ(holidays.size(), c.count) << holidays.join(", ").toStdString();
        const QStringList victoire = holidays.filter(QStringLiteral("Victoire 1945"));
        if (c.victoire)
            EXPECT_EQ(victoire, QStringList{QStringLiteral("Victoire 1945 ") + c.victoire});
        else
            EXPECT_TRUE(victoire.isEmpty());
    }
    // In the text, a year with none says so.
    EXPECT_TRUE(RunSheet({"--date", "1700-01-01"})
                    .out.endsWith(QStringLiteral("Jours fériés 1700\n  aucun\n")));
}

// --city alone looks the place up: an exact name, accents and case aside, the most populous of
// that name unless a region or country narrows it. Typed coordinates keep it a label.
TEST(SheetProgram, CityByName) {
    const struct {
        const char* query;
        const char* shown; // the place line of the text sheet
    } cases[] = {
        {"Besançon",
         "Besançon (Bourgogne-Franche-Comté, France) : 47° 15′ N, 6° 01′ E (UTC+02:00)"},
        {"BESANCON",
         "Besançon (Bourgogne-Franche-Comté, France) : 47° 15′ N, 6° 01′ E (UTC+02:00)"},
        {"saint etienne", "Saint-Etienne (Auvergne-Rhône-Alpes, France) : 45° 26′ N"},
        {"Saint-Denis", "Saint-Denis (Réunion) : 20° 53′ S, 55° 27′ E (UTC+04:00)"},
        {"Saint-Denis, La Réunion", "Saint-Denis (Réunion) : 20° 53′ S"},
        {"Saint-Denis, Île-de-France", "Saint-Denis (Île-de-France Region, France) : 48° 56′ N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const SheetRun r = RunSheet({"--date", "2024-06-21", "--city", QString::fromUtf8(c.query)});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.section(u'\n', 1, 1).startsWith(QString::fromUtf8(c.shown)))
            << r.out.toStdString();
    }
    const QJsonObject label =
        JsonSheet({"--date", "2024-06-21", "--city", "Tokyo", "--lat", "10", "--lon", "20"});
    EXPECT_EQ(label["latitude"].toDouble(), 10);
    EXPECT_EQ(label["utc_offset_minutes"].toInt(), 120);
    EXPECT_TRUE(RunSheet({"--date", "2024-06-21", "--city", "Tokyo", "--lat", "10", "--lon", "20"})
                    .out.contains(QStringLiteral("\nTokyo : 10° 00′ N, 20° 00′ E (UTC+02:00)\n")));
}

// The place line names a place only where it is known: coordinates alone are not the
// preferences' city unless they are its position; --city names them.
TEST(SheetProgram, PlaceLineNamesOnlyAKnownPlace) {
    QTemporaryDir dir;
    const QString portable = dir.filePath(QStringLiteral("almanix-sheet"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ALMANIX_SHEET_PROGRAM), portable));
    QFile preferences(dir.filePath(QStringLiteral("almanix.ini")));
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
    preferences.write("[prefs]\r\nville=Lyon\r\nlatitude\xb0=45\r\nlatitude'=45\r\n"
                      "longitude\xb0=-4\r\nlongitude'=50\r\n");
    preferences.close();

    const QString built = QStringLiteral(ALMANIX_SHEET_PROGRAM); // no preferences: Paris
    const struct {
        QStringList args;
        QString program;
        const char* line;
    } cases[] = {
        {{"--lat", "69.65", "--lon", "18.96"}, built, "69° 39′ N, 18° 58′ E (UTC+01:00)"},
        {{"--lat", "69.65"}, built, "69° 39′ N, 2° 20′ E (UTC+01:00)"},
        {{"--lat", "48.85", "--lon", "2.35"}, built, "48° 51′ N, 2° 21′ E (UTC+01:00)"},
        {{"--lat", "48.833333", "--lon", "2.333333"},
         built,
         "Paris : 48° 50′ N, 2° 20′ E (UTC+01:00)"},
        {{"--lat", "69.65", "--lon", "18.96", "--city", "Tromsø"},
         built,
         "Tromsø : 69° 39′ N, 18° 58′ E (UTC+01:00)"},
        {{}, portable, "Lyon : 45° 45′ N, 4° 50′ E (UTC+01:00)"},
        {{"--lat", "45:45N", "--lon", "4:50E"}, portable, "Lyon : 45° 45′ N, 4° 50′ E (UTC+01:00)"},
        {{"--lat", "48.833333", "--lon", "2.333333"}, portable, "48° 50′ N, 2° 20′ E (UTC+01:00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const SheetRun r =
            RunSheet(QStringList{"--date", "2024-01-15"} + c.args, "Europe/Paris", c.program);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.section(u'\n', 1, 1).toStdString(), c.line);
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
}

// A name with no exact match: one French line, the near names or none, code 2.
TEST(SheetProgram, UnknownCityIsOneFrenchLine) {
    const struct {
        QString query;
        QString says;
    } cases[] = {
        {"Xyzzyville", "almanix-sheet : lieu introuvable : « Xyzzyville » ; aucun lieu proche\n"},
        {"Bordeau", "almanix-sheet : lieu introuvable : « Bordeau » ; lieux proches : Bordeaux ("},
        {"Saint-Denis, Martinique",
         "almanix-sheet : lieu introuvable : « Saint-Denis, Martinique » ; lieux proches : "
         "Saint-Denis (Réunion), Saint-Denis (Île-de-France"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        const SheetRun r = RunSheet({"--city", c.query});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
}

// A places index that is missing or damaged: --city says so in one French line, and the rest of
// the program works.
TEST(SheetProgram, ADamagedPlacesIndexIsOneFrenchLine) {
    QFile sound(qEnvironmentVariable(
        "ALMANIX_PLACES_INDEX", QFileInfo(QStringLiteral(ALMANIX_SHEET_PROGRAM)).absolutePath() +
                                    QStringLiteral("/../share/almanix/places.idx")));
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly)) << sound.fileName().toStdString();
    const QByteArray bytes = sound.readAll();
    // The index with every city's latitude not a number: one flipped bit does it to some.
    QByteArray notFinite = bytes;
    almanix::places::Header header;
    ASSERT_GT(bytes.size(), static_cast<qsizetype>(sizeof header));
    std::memcpy(&header, bytes.constData(), sizeof header);
    const std::size_t citiesAt =
        sizeof header +
        almanix::places::Aligned(header.countryCount * sizeof(almanix::places::Country)) +
        almanix::places::Aligned(header.regionCount * sizeof(almanix::places::Region));
    const double nan = std::nan("");
    for (std::size_t i = 0; i < header.cityCount; ++i)
        std::memcpy(notFinite.data() + citiesAt + i * sizeof(almanix::places::City) +
                        offsetof(almanix::places::City, latitudeNorth),
                    &nan, sizeof nan);
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut.idx", bytes.left(bytes.size() / 3)},
        {"zeros.idx", QByteArray(bytes.size(), '\0')},
        {"missing.idx", {}},
        {"fifo.idx", {}}, // a named pipe: never opened, never waited on
        {"nan.idx", notFinite},
    };
    const QByteArray saved = qgetenv("ALMANIX_PLACES_INDEX");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        if (std::string_view(c.name) == "fifo.idx") {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        if (!c.bytes.isEmpty()) {
            QFile damaged(path);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write(c.bytes);
        }
        qputenv("ALMANIX_PLACES_INDEX", QFile::encodeName(path));
        const SheetRun byName = RunSheet({"--city", "Paris"});
        EXPECT_EQ(byName.exitCode, 2);
        EXPECT_TRUE(byName.out.isEmpty());
        EXPECT_EQ(byName.err, "almanix-sheet : l'index des villes « " + path +
                                  " » est absent ou abîmé : les villes ne se trouvent plus par "
                                  "leur nom\n");
        const SheetRun byPosition = RunSheet(kParis21June);
        EXPECT_EQ(byPosition.exitCode, 0);
        EXPECT_TRUE(byPosition.err.isEmpty()) << byPosition.err.toStdString();
    }
    if (saved.isNull())
        qunsetenv("ALMANIX_PLACES_INDEX");
    else
        qputenv("ALMANIX_PLACES_INDEX", saved);
}

// The overseas towns are found by name, on their own clock, and without --region bring their
// region's holidays; a city abroad brings the Métropole's; --region still decides.
TEST(SheetProgram, OverseasTownsByNameWithTheirZoneAndRegion) {
    const struct {
        const char* city;
        int offsetMinutes; // on 9 October 2026
        const char* region;
        const char* ownDay; // one of the region's, in the JSON's holiday list
        int ownDays;        // how many it adds to the thirteen
    } cases[] = {
        {"Gustavia", -240, "saint-barthelemy",
         "Abolition de l'esclavage 2026-10-09@saint-barthelemy", 1},
        {"Marigot", -240, "saint-martin", "Abolition de l'esclavage 2026-05-28@saint-martin", 1},
        {"Miquelon", -120, "saint-pierre-et-miquelon", nullptr, 0},
        {"Nouméa", 660, "nouvelle-caledonie",
         "Fête de la citoyenneté 2026-09-24@nouvelle-caledonie", 1},
        {"Papeete", -600, "polynesie-francaise", "Matāri'i i ni'a 2026-11-20@polynesie-francaise",
         3},
        {"Mata-Utu", 720, "wallis-et-futuna", "Fête du territoire 2026-07-29@wallis-et-futuna", 2},
        {"Saint-Denis, La Réunion", 240, "la-reunion",
         "Abolition de l'esclavage 2026-12-20@la-reunion", 1},
        {"Tromsø", 120, "metropole", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        const QJsonObject o =
            JsonSheet({"--date", "2026-10-09T12:00", "--city", QString::fromUtf8(c.city)});
        EXPECT_EQ(o["utc_offset_minutes"].toInt(), c.offsetMinutes);
        EXPECT_EQ(o["region"].toString(), QString::fromUtf8(c.region));
        const QStringList holidays = HolidayList(o);
        EXPECT_EQ(holidays.size(), 13 + c.ownDays);
        if (c.ownDay) {
            EXPECT_TRUE(holidays.contains(QString::fromUtf8(c.ownDay)));
        }
    }
    EXPECT_EQ(JsonSheet({"--date", "2026-10-09", "--city", "Gustavia", "--region",
                         "alsace-moselle"})["region"]
                  .toString(),
              "alsace-moselle");
}

// A place found by name shows its own wall clock, whatever the machine's: Tokyo from Paris is
// Tokyo typed in by hand on a machine set to Tokyo time.
TEST(SheetProgram, TokyosLocalTimesInItsOwnZone) {
    const QStringList day{"--date", "2024-06-21T12:00"};
    const QJsonObject byName =
        JsonSheet(day + QStringList{"--city", "Tokyo"}, QStringLiteral("Europe/Paris"));
    EXPECT_EQ(byName["utc_offset_minutes"].toInt(), 540);
    EXPECT_EQ(byName["instant"].toString(), "2024-06-21T12:00:00");
    EXPECT_TRUE(byName["sunrise"].toObject()["local"].toString().startsWith("04:2"));
    EXPECT_TRUE(byName["solar_noon"].toObject()["local"].toString().startsWith("11:4"));
    EXPECT_TRUE(byName["sunset"].toObject()["local"].toString().startsWith("19:0"));
    const QJsonObject typed = JsonSheet(
        day + QStringList{"--lat", QString::number(byName["latitude"].toDouble(), 'f', 6), "--lon",
                          QString::number(byName["longitude_east"].toDouble(), 'f', 6)},
        QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(byName, typed);
    // Typed coordinates keep the machine's zone; --utc is UT for a found place too.
    EXPECT_EQ(JsonSheet(day + QStringList{"--lat", "35.69", "--lon", "139.69"},
                        QStringLiteral("Europe/Paris"))["utc_offset_minutes"]
                  .toInt(),
              120);
    EXPECT_EQ(
        JsonSheet(day + QStringList{"--city", "Tokyo", "--utc"})["utc_offset_minutes"].toInt(), 0);
    EXPECT_TRUE(
        RunSheet(day + QStringList{"--city", "Tokyo"}).out.contains(QStringLiteral("(UTC+09:00)")));
}

// --fete: the days of a first name, day then French month, in calendar order.
TEST(SheetProgram, FeteGivesTheDaysOfAName) {
    const struct {
        QString query;
        QString says;
    } cases[] = {
        {"Lucie", "Lucie : 13 décembre\n"},
        {"aurelien", "Aurélien : 16 juin\n"},
        {"jean baptiste", "Jean-Baptiste : 7 avril, 24 juin\n"},
        {"JEAN-BAPTISTE", "Jean-Baptiste : 7 avril, 24 juin\n"},
        {"Jean", "Jean : 31 janvier, 8 mars, 24 juin, 4 août, 11 octobre, 23 octobre, 23 décembre, "
                 "27 décembre\n"},
        {"fulgence", "Fulgence : 1er janvier\n"},
        {"Auguste", "Auguste : 29 février\n"},
        {"Camille", "Camille : 14 juillet\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        for (const QStringList& args :
             {QStringList{"--fete", c.query}, QStringList{"--fete=" + c.query}}) {
            const SheetRun r = RunSheet(args);
            EXPECT_EQ(r.exitCode, 0);
            EXPECT_EQ(r.out, c.says);
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        }
    }
}

TEST(SheetProgram, FeteAsJson) {
    const struct {
        QStringList args;
        QString name;
        QStringList days;
    } cases[] = {
        {{"--fete", "Lucie", "--json"}, "Lucie", {"12-13"}},
        {{"--json", "--fete", "JEAN-BAPTISTE"}, "Jean-Baptiste", {"04-07", "06-24"}},
        {{"--fete", "zoe", "--json"}, "Zoé", {"05-02"}},
        {{"--fete", "Fulgence", "--json"}, "Fulgence", {"01-01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const SheetRun r = RunSheet(c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty());
        EXPECT_TRUE(r.out.endsWith(u'\n'));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
        const QJsonObject o = document.object();
        EXPECT_EQ(o.keys(), (QStringList{"days", "name"}));
        EXPECT_EQ(o["name"].toString(), c.name);
        QStringList days;
        for (const QJsonValue& day : o["days"].toArray())
            days << day.toString();
        EXPECT_EQ(days, c.days);
    }
    EXPECT_EQ(RunSheet({"--fete", "Lucie", "--json"}).out,
              QStringLiteral("{\"name\": \"Lucie\", \"days\": [\"12-13\"]}\n"));
}

// A name on no day: one French line with the near names, or none, and code 2.
TEST(SheetProgram, FeteOfANameOnNoDayIsOneFrenchLine) {
    const struct {
        QString query;
        QString says;
    } cases[] = {
        {"Lucy", "almanix-sheet : aucune fête pour « Lucy » ; prénoms proches : Luc, Luce\n"},
        {"Aurelian",
         "almanix-sheet : aucune fête pour « Aurelian » ; prénoms proches : Aurélien, Aurélie\n"},
        {"Xyzzy", "almanix-sheet : aucune fête pour « Xyzzy » ; aucun prénom proche\n"},
        // A feast label is no name.
        {"Toussaint", "almanix-sheet : aucune fête pour « Toussaint » ; aucun prénom proche\n"},
        {"Jour", "almanix-sheet : aucune fête pour « Jour » ; prénoms proches : Jourdain\n"},
        {"l'An", "almanix-sheet : aucune fête pour « l'An » ; aucun prénom proche\n"},
        // The value quoted as every message quotes it: controls escaped, a long one cut.
        {QString(200, u'x'),
         "almanix-sheet : aucune fête pour « " + QString(80, u'x') + "… » ; aucun prénom proche\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        for (const QStringList& args :
             {QStringList{"--fete", c.query}, QStringList{"--fete", c.query, "--json"}}) {
            const SheetRun r = RunSheet(args);
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
            EXPECT_EQ(r.err, c.says);
        }
    }
}

// --fete shows no sheet: the sheet's options make no sense beside it.
TEST(SheetProgram, FeteWithTheSheetsOptionsIsAUsageError) {
    const struct {
        QStringList args;
        QString says;
    } cases[] = {
        {{"--fete", "Lucie", "--date", "2024-12-13"},
         "almanix-sheet : --fete ne se combine qu'avec --json, pas avec --date\n"},
        {{"--city", "Paris", "--fete", "Lucie"},
         "almanix-sheet : --fete ne se combine qu'avec --json, pas avec --city\n"},
        {{"--fete", "Lucie", "--ics"},
         "almanix-sheet : --fete ne se combine qu'avec --json, pas avec --ics\n"},
        {{"--fete", "Lucie", "--days=3"},
         "almanix-sheet : --fete ne se combine qu'avec --json, pas avec --days\n"},
        {{"--utc", "--fete", "Lucie"},
         "almanix-sheet : --fete ne se combine qu'avec --json, pas avec --utc\n"},
        {{"--fete"}, "almanix-sheet : valeur manquante pour l'option : « --fete »\n"},
        {{"--fete", ""}, "almanix-sheet : prénom invalide : «  »\n"},
        {{"--fete", "Lu\ncie"}, "almanix-sheet : prénom invalide : « Lu\\ncie »\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const SheetRun r = RunSheet(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err, c.says);
    }
    const SheetRun help = RunSheet({"--help"});
    EXPECT_TRUE(help.out.contains(QStringLiteral("--fete"))) << help.out.toStdString();
}
