// SPDX-License-Identifier: GPL-3.0-or-later
// almanix-sheet --chart: SVG that parses whatever the place's name, the sun's curve crossing the
// horizon at the sheet's own sunrise, and the French usage errors.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "astro/riseset.h"
#include "sheetrun.h"

using almanix::testing::RunSheet;

namespace {

const QString kAwkwardName = QStringLiteral("Saint-<Denis> & \"Paris\"");

// What the test reads of a chart: the plot's frame (the one rectangle drawn unfilled), the
// sun's curve (the widest pen) and the texts.
struct Chart {
    std::optional<QRectF> frame;
    std::vector<QPointF> sun;
    QStringList texts;
    bool parsed = false;
};

Chart ReadChart(const QString& svg) {
    Chart c;
    QXmlStreamReader xml(svg);
    std::vector<std::pair<QString, QString>> groups{{QString(), QString()}}; // fill, stroke-width
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() && !xml.isEndElement())
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("g")) {
            if (xml.isEndElement()) {
                groups.pop_back();
                continue;
            }
            groups.emplace_back(a.hasAttribute(QLatin1String("fill"))
                                    ? a.value(QLatin1String("fill")).toString()
                                    : groups.back().first,
                                a.hasAttribute(QLatin1String("stroke-width"))
                                    ? a.value(QLatin1String("stroke-width")).toString()
                                    : groups.back().second);
        } else if (xml.isStartElement() && xml.name() == QLatin1String("rect") &&
                   groups.back().first == QLatin1String("none")) {
            c.frame = QRectF(a.value(QLatin1String("x")).toDouble(),
                             a.value(QLatin1String("y")).toDouble(),
                             a.value(QLatin1String("width")).toDouble(),
                             a.value(QLatin1String("height")).toDouble());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("polyline") &&
                   groups.back().second == QLatin1String("2.5")) {
            for (const QString& pair : a.value(QLatin1String("points"))
                                           .toString()
                                           .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QStringList xy = pair.split(QLatin1Char(','));
                c.sun.emplace_back(xy.at(0).toDouble(), xy.at(1).toDouble());
            }
        } else if (xml.isStartElement() && xml.name() == QLatin1String("text")) {
            c.texts << xml.readElementText();
        }
    }
    c.parsed = !xml.hasError();
    EXPECT_TRUE(c.parsed) << xml.errorString().toStdString();
    return c;
}

} // namespace

TEST(SheetChart, TheDaysSunRisesOnTheChartAtTheSheetsSunrise) {
    const struct {
        const char* date;
        const char* lat;
        const char* lon;
    } cases[] = {{"2024-03-20", "48.8566", "2.3522"},
                 {"2024-06-21", "48.8566", "2.3522"},
                 {"2024-12-21", "-20.88", "55.45"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const QStringList where{QStringLiteral("--date"), QString::fromLatin1(c.date),
                                QStringLiteral("--lat"),  QString::fromLatin1(c.lat),
                                QStringLiteral("--lon"),  QString::fromLatin1(c.lon),
                                QStringLiteral("--city"), kAwkwardName};
        const auto svg =
            RunSheet(where + QStringList{QStringLiteral("--chart"), QStringLiteral("day")});
        ASSERT_EQ(svg.exitCode, 0) << svg.err.toStdString();
        const Chart chart = ReadChart(svg.out);
        ASSERT_TRUE(chart.parsed);
        EXPECT_TRUE(std::any_of(chart.texts.begin(), chart.texts.end(), [](const QString& t) {
            return t.startsWith(kAwkwardName);
        })) << chart.texts.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(chart.frame);
        ASSERT_EQ(chart.sun.size(), 289u);

        const auto json = RunSheet(where + QStringList{QStringLiteral("--json")});
        ASSERT_EQ(json.exitCode, 0);
        const QString local = QJsonDocument::fromJson(json.out.toUtf8())
                                  .object()[QStringLiteral("sunrise")]
                                  .toObject()[QStringLiteral("local")]
                                  .toString(); // "06:49:04"
        const double sunrise = local.mid(0, 2).toDouble() * 60 + local.mid(3, 2).toDouble() +
                               local.mid(6, 2).toDouble() / 60;

        // The frame spans 00:00 to 24:00 across and 90 to -90 degrees down.
        const QRectF f = *chart.frame;
        const double horizon =
            f.top() + f.height() * (90 - static_cast<double>(almanix::SunriseAltitude)) / 180;
        std::optional<double> crossing;
        for (std::size_t i = 1; i < chart.sun.size() && !crossing; ++i) {
            const QPointF a = chart.sun[i - 1], b = chart.sun[i];
            if (a.y() > horizon && b.y() <= horizon)
                crossing =
                    (a.x() + (b.x() - a.x()) * (horizon - a.y()) / (b.y() - a.y()) - f.left()) *
                    1440 / f.width();
        }
        ASSERT_TRUE(crossing);
        EXPECT_NEAR(*crossing, sunrise, 0.5) << local.toStdString();
    }
}

TEST(SheetChart, TheYearParsesWithAnyName) {
    const auto run = RunSheet({QStringLiteral("--chart=year"), QStringLiteral("--date"),
                               QStringLiteral("2024-05-01"), QStringLiteral("--lat"),
                               QStringLiteral("69.65"), QStringLiteral("--lon"),
                               QStringLiteral("18.96"), QStringLiteral("--city"), kAwkwardName});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Chart chart = ReadChart(run.out);
    EXPECT_TRUE(chart.texts.contains(kAwkwardName + QStringLiteral(" \u2014 2024")));
    EXPECT_TRUE(chart.frame);
}

// Characters no XML document may hold, in the place's name: dropped, and the drawing stays
// readable.
TEST(SheetChart, NamesWithCharactersXmlRefusesStillMakeADrawing) {
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"U+FFFE", QStringLiteral("Tromsø\uFFFE")},
        {"U+FFFF", QStringLiteral("Trom\uFFFFsø")},
        {"U+FDD0", QStringLiteral("\uFDD0Tromsø")},
        {"U+1FFFE", QStringLiteral("Tromsø") + QString::fromUcs4(U"\U0001FFFE")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* kind : {"day", "year"}) {
            const auto run =
                RunSheet({QStringLiteral("--chart"), QString::fromLatin1(kind),
                          QStringLiteral("--date"), QStringLiteral("2024-05-01"),
                          QStringLiteral("--lat"), QStringLiteral("69.65"), QStringLiteral("--lon"),
                          QStringLiteral("18.96"), QStringLiteral("--city"), c.name});
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            QXmlStreamReader xml(run.out);
            while (!xml.atEnd())
                xml.readNext();
            EXPECT_FALSE(xml.hasError()) << kind << ": " << xml.errorString().toStdString();
            EXPECT_TRUE(run.out.contains(QStringLiteral("Tromsø \u2014 "))) << kind;
        }
    }
}

TEST(SheetChart, UsageErrors) {
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--chart"), QStringLiteral("week")},
         "almanix-sheet : graphique inconnu (day, year) : « week »"},
        {{QStringLiteral("--chart")},
         "almanix-sheet : valeur manquante pour l'option : « --chart »"},
        {{QStringLiteral("--chart"), QStringLiteral("day"), QStringLiteral("--json")},
         "almanix-sheet : --chart ne s'emploie ni avec --ics, ni avec --json, ni avec --days"},
    };
    for (const auto& c : cases) {
        const auto run = RunSheet(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
}

// A copy of almanix-sheet without the program that draws its charts says so, and still gives
// the sheet.
TEST(SheetChart, WithoutItsDrawingProgramOneFrenchLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("almanix-sheet"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ALMANIX_SHEET_PROGRAM), copy));
    const QStringList place{QStringLiteral("--lat"), QStringLiteral("48.85"),
                            QStringLiteral("--lon"), QStringLiteral("2.35")};
    const auto chart =
        RunSheet(QStringList{QStringLiteral("--chart"), QStringLiteral("day")} + place,
                 QStringLiteral("Europe/Paris"), copy);
    EXPECT_EQ(chart.exitCode, 1);
    EXPECT_TRUE(chart.out.isEmpty());
    EXPECT_TRUE(chart.err.startsWith(QStringLiteral(
        "almanix-sheet : les graphiques ne peuvent pas être dessinés : almanix-sheet-chart ne "
        "peut pas être lancé")))
        << chart.err.toStdString();
    EXPECT_TRUE(chart.err.endsWith("(fichier ou dossier introuvable)\n"))
        << chart.err.toStdString();
    EXPECT_EQ(chart.err.count(QLatin1Char('\n')), 1);
    EXPECT_EQ(RunSheet(place, QStringLiteral("Europe/Paris"), copy).exitCode, 0);

    // A drawing program that is there but cannot run is named as it is, not as missing.
    const QString helper = dir.filePath(QStringLiteral("almanix-sheet-chart"));
    const struct {
        const char* what;
        std::function<bool()> make;
        const char* why;
    } cases[] = {
        {"not executable",
         [&] {
             return QFile::copy(QStringLiteral(ALMANIX_SHEET_PROGRAM), helper) &&
                    QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner);
         },
         "(ce n'est pas un fichier exécutable)\n"},
        {"a folder", [&] { return QDir().mkdir(helper); }, "(c'est un dossier)\n"},
        {"damaged",
         [&] {
             QFile file(helper);
             return file.open(QIODevice::WriteOnly) &&
                    file.write("\x7f"
                               "ELF\x02\x01garbage") > 0 &&
                    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         },
         "(ce n'est pas un programme, ou il est abîmé)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(helper).removeRecursively();
        QFile::remove(helper);
        ASSERT_TRUE(c.make());
        const auto run =
            RunSheet(QStringList{QStringLiteral("--chart"), QStringLiteral("day")} + place,
                     QStringLiteral("Europe/Paris"), copy);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.endsWith(QString::fromUtf8(c.why))) << run.err.toStdString();
    }
}
