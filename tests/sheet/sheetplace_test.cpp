#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "sheetplace.h"

using namespace almanix::sheet;

TEST(SheetPlace, ReadsTheTrayPreferencesOrFallsBackToParis) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("almanix.ini"));

    const auto paris = PlaceFromPreferences(path);
    ASSERT_TRUE(std::holds_alternative<SheetPlace>(paris));
    EXPECT_NEAR(std::get<SheetPlace>(paris).longitudeEast, 2 + 20 / 60.0, 1e-12);
    EXPECT_EQ(std::get<SheetPlace>(paris).city, QStringLiteral("Paris"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[prefs]\r\nville=Sydney\r\nvaleur=abc\r\nlatitude\xb0=-33\r\nlatitude'=52\r\n"
               "longitude\xb0=-151\r\nlongitude'=13\r\n");
    file.close();
    const auto sydney = PlaceFromPreferences(path);
    ASSERT_TRUE(std::holds_alternative<SheetPlace>(sydney));
    EXPECT_NEAR(std::get<SheetPlace>(sydney).latitude, -(33 + 52 / 60.0), 1e-12);
    EXPECT_NEAR(std::get<SheetPlace>(sydney).longitudeEast, 151 + 13 / 60.0, 1e-12);
    EXPECT_EQ(std::get<SheetPlace>(sydney).city, QStringLiteral("Sydney"));
}

TEST(SheetPlace, AnUnreadableFileIsAnError) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("almanix.ini"));
    ASSERT_TRUE(QDir().mkpath(path)); // a folder in place of the file: exists, cannot be read
    const auto result = PlaceFromPreferences(path);
    ASSERT_TRUE(std::holds_alternative<QString>(result));
    EXPECT_TRUE(std::get<QString>(result).contains(path));
}
