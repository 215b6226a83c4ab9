// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "sheetplace.h"
#include "support/longdoublenear.h"

using namespace almanix::sheet;

TEST(SheetPlace, ReadsTheTrayPreferencesOrFallsBackToParis) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("almanix.ini"));

    const almanix::PreferencesFile settings{path.toStdString()};
    QStringList warnings;
    const SheetPlace paris = PlaceFromPreferences(settings, &warnings);
    EXPECT_NEAR_L(paris.place.longitude, 2 + 20 / 60.0, 1e-12);
    EXPECT_EQ(paris.city, QStringLiteral("Paris"));
    EXPECT_TRUE(warnings.isEmpty());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[prefs]\r\nville=Sydney\r\nvaleur=abc\r\nlatitude\xb0=-33\r\nlatitude'=52\r\n"
               "longitude\xb0=-151\r\nlongitude'=13\r\n");
    file.close();
    const SheetPlace sydney = PlaceFromPreferences(settings, &warnings);
    EXPECT_NEAR_L(sydney.place.latitude, -(33 + 52 / 60.0), 1e-12);
    EXPECT_NEAR_L(sydney.place.longitude, 151 + 13 / 60.0, 1e-12);
    EXPECT_EQ(sydney.city, QStringLiteral("Sydney"));
    EXPECT_TRUE(warnings.isEmpty()); // the rate plays no part in the sheet
}

TEST(SheetPlace, AnUnreadableFileIsReportedAndParisUsed) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("almanix.ini"));
    ASSERT_TRUE(QDir().mkpath(path)); // a folder in place of the file: exists, cannot be read
    QStringList warnings;
    const SheetPlace place = PlaceFromPreferences({path.toStdString()}, &warnings);
    EXPECT_EQ(place.city, QStringLiteral("Paris"));
    EXPECT_NEAR_L(place.place.latitude, 48 + 50 / 60.0, 1e-12);
    EXPECT_EQ(warnings, QStringList{"Impossible de lire " + path +
                                    " : ce n'est pas un fichier ordinaire ; les réglages par "
                                    "défaut sont utilisés"});
}

// The region of the holidays, from the key "région" however it is written; one it does not know
// is told and the Métropole kept.
TEST(SheetPlace, ReadsTheRegion) {
    const struct {
        QByteArray line;
        almanix::Region region;
        bool warned;
    } cases[] = {
        {"", almanix::Region::Metropole, false},
        {"r\xc3\xa9gion=Alsace-Moselle\r\n", almanix::Region::AlsaceMoselle, false},
        {"R\xe9gion=la-reunion\r\n", almanix::Region::LaReunion, false}, // Windows-1252
        {"r\xc3\xa9gion=Corse\r\n", almanix::Region::Metropole, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("almanix.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[prefs]\r\nville=Strasbourg\r\n" + c.line);
        file.close();
        QStringList warnings;
        const SheetPlace place =
            PlaceFromPreferences(almanix::PreferencesFile{path.toStdString()}, &warnings);
        EXPECT_EQ(place.region, c.region);
        EXPECT_EQ(place.city, QStringLiteral("Strasbourg"));
        ASSERT_EQ(warnings.size(), c.warned ? 1 : 0);
        if (c.warned) {
            EXPECT_TRUE(warnings[0].contains(QStringLiteral("« Corse »")))
                << warnings[0].toStdString();
        }
    }
}

// Typed coordinates are named only when they are the preferences' own position, to the minute.
TEST(SheetPlace, TypedPositionIsNamedOnlyAtThePreferencesPosition) {
    const SheetPlace preferences{-(33 + 52 / 60.0), 151 + 13 / 60.0, QStringLiteral("Sydney")};
    const struct {
        double latitude, longitudeEast;
        const char* name;
    } cases[] = {
        {-(33 + 52 / 60.0), 151 + 13 / 60.0, "Sydney"},
        {-33.8667, 151.2167, "Sydney"},        // the same minutes, written to four decimals
        {-33.8688, 151.2093, "Sydney"},        // 33° 52′ 08″ S, 151° 12′ 33″ E
        {-33.8688, 151.2, ""},                 // 151° 12′ E
        {33 + 52 / 60.0, 151 + 13 / 60.0, ""}, // the other hemisphere
        {69.65, 18.96, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameOfTypedPosition({c.latitude, c.longitudeEast, QString()}, preferences),
                  QString::fromUtf8(c.name))
            << c.latitude << " " << c.longitudeEast;
}
