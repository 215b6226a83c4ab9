// The built program, run as users run it.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>

namespace {

struct SheetRun {
    int exitCode;
    QString out;
    QString err;
};

SheetRun Sheet(const QStringList& args, const QString& tz = QStringLiteral("Europe/Paris"),
               const QString& program = QStringLiteral(ALMANIX_SHEET_PROGRAM)) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), tz);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/nonexistent"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

const QStringList kParis21June = {"--date", "2024-06-21", "--lat",  "48.833333",
                                  "--lon",  "1.666667",   "--city", "Paris"};

} // namespace

TEST(SheetProgram, BadInputPrintsOneFrenchLineAndExitsWith2) {
    for (const QStringList& args :
         {QStringList{"--nope"}, QStringList{"--date", "2024-02-30"}, QStringList{"--lat", "91"},
          QStringList{"--lon", "200E"}, QStringList{"--days", "0"}}) {
        const SheetRun r = Sheet(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(args.last())) << r.err.toStdString();
    }
    const SheetRun version = Sheet({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("almanix-sheet 2.1.1\n"));
}

TEST(SheetProgram, JsonSheetOfTheSummerSolsticeInParis) {
    const SheetRun r = Sheet(kParis21June + QStringList{"--json"});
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
    EXPECT_EQ(moon["phase_name"].toString(), QStringLiteral("Pleine Lune"));
    EXPECT_GT(moon["illuminated_fraction"].toDouble(), 0.95);
    EXPECT_GT(moon["phase_angle"].toDouble(), 0); // still waxing
    EXPECT_NEAR(o["sun"].toObject()["ecliptic_longitude"].toDouble(), 90.124, 0.001);
    EXPECT_FALSE(o["name_days"].toString().isEmpty());
}

TEST(SheetProgram, PolarDayLeavesOnlyTheSunEventsOut) {
    const SheetRun r = Sheet({"--date", "2024-06-21", "--lat", "70N", "--lon", "25E", "--json"},
                             QStringLiteral("Europe/Oslo"));
    ASSERT_EQ(r.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_TRUE(o["sunrise"].isNull() && o["solar_noon"].isNull() && o["sunset"].isNull());
    EXPECT_EQ(o["sun_error"].toString(),
              QStringLiteral("le soleil ne franchit pas l'horizon ce jour-là"));
    EXPECT_EQ(o["week"].toInt(), 25);

    // The text says it in French too, under the three marks.
    const SheetRun text = Sheet({"--date", "2024-12-21", "--lat", "67N", "--lon", "1.666667E"});
    EXPECT_TRUE(text.out.contains(QStringLiteral("Maxi —"))) << text.out.toStdString();
    EXPECT_TRUE(
        text.out.contains(QStringLiteral("(le soleil ne franchit pas l'horizon ce jour-là)")));
    EXPECT_FALSE(text.out.contains(QStringLiteral("No rises")));
}

TEST(SheetProgram, AWallTimeSkippedBySummerTimeIsTheOneTheClockShows) {
    // 02:30 does not exist on 31 March 2024 in Paris: read in winter time it is 03:30.
    const SheetRun r =
        Sheet({"--date", "2024-03-31T02:30", "--lat", "48.833333", "--lon", "2.333333", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(o["instant"].toString(), "2024-03-31T03:30:00");
    EXPECT_EQ(o["utc_offset_minutes"].toInt(), 120);
    // In UT the same wall time exists, whatever TZ says.
    const SheetRun utc = Sheet({"--date", "2024-03-31T02:30", "--utc", "--json"});
    const QJsonObject u = QJsonDocument::fromJson(utc.out.toUtf8()).object();
    EXPECT_EQ(u["instant"].toString(), "2024-03-31T02:30:00");
    EXPECT_EQ(u["utc_offset_minutes"].toInt(), 0);
    // Shown twice in October: the second time, in winter time.
    const SheetRun twice = Sheet({"--date", "2024-10-27T02:30", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(twice.out.toUtf8()).object()["utc_offset_minutes"].toInt(),
              60);
}

TEST(SheetProgram, DaysBeyondTheCalendarAreRefusedInFrench) {
    const SheetRun r = Sheet({"--date", "9999-12-31", "--days", "2"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("10000-01-01"))) << r.err.toStdString();
    EXPECT_EQ(Sheet({"--date", "9999-12-31"}).exitCode, 0);
}

TEST(SheetProgram, TextSheetInFrench) {
    const SheetRun r = Sheet(kParis21June);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Ephéméride : vendredi 21 juin 2024\n")))
        << r.out.toStdString();
    for (const char* expected :
         {"Lever 05:49:52", "Maxi 13:55:15", "Coucher 22:00:36", "semaine N° 25",
          "jours écoulés 173", "jours restants 193", "Pleine Lune", "Pâques", "31/03/2024", "Noël",
          "25/12/2024", "UTC+02:00"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(expected))) << expected;
    for (const QString& line : r.out.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

TEST(SheetProgram, DaysMakeAnAlmanacAcrossTheSummerTimeChange) {
    const SheetRun r = Sheet({"--date", "2024-03-30T12:00", "--lat", "48.833333", "--lon",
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
        Sheet({"--date", "2024-03-30", "--lat", "48.8", "--lon", "2.3", "--days", "2"});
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
        const SheetRun r = Sheet({"--date", "2024-06-21"}, QStringLiteral("Europe/Paris"), program);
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
