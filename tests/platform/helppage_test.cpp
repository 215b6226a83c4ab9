// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/helppage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace almanix::platform {
namespace {

TEST(HelpPage, LookedForBesideTheProgramThenWhereItIsInstalled) {
    const QStringList candidates = HelpPageCandidates(QStringLiteral("/opt/almanix/bin"));
    ASSERT_GE(candidates.size(), 2);
    EXPECT_EQ(candidates[0], QStringLiteral("/opt/almanix/bin/almanix.html"));
    EXPECT_EQ(candidates[1], QStringLiteral("/opt/almanix/share/almanix/almanix.html"));

    QTemporaryDir dir;
    const QString beside = dir.filePath(QStringLiteral("bin/almanix.html"));
    const QString installed = dir.filePath(QStringLiteral("share/almanix/almanix.html"));
    const QStringList both{beside, installed};
    EXPECT_TRUE(FindHelpPage(both).isEmpty());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).absolutePath()));
    QFile(installed).open(QIODevice::WriteOnly);
    EXPECT_EQ(FindHelpPage(both), installed);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(beside).absolutePath()));
    QFile(beside).open(QIODevice::WriteOnly);
    EXPECT_EQ(FindHelpPage(both), beside);
}

// The page the build puts beside the program covers the menu, the options and their signs.
TEST(HelpPage, TheBuiltPageCoversTheMenuAndTheSignConventions) {
    QFile file(QStringLiteral(ALMANIX_BUILT_HELP_PAGE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << ALMANIX_BUILT_HELP_PAGE;
    const QString page = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("<html lang=\"fr\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    for (const char* item :
         {"Horloge", "Calendrier", "Ephéméride", "Calculette", "Euro", "Bloc-Notes",
          "Minimiser fenêtres", "Mémoire", "Options", "Almanix Infos", "Aide", "Quitter"})
        EXPECT_TRUE(page.contains(QStringLiteral("<td>") + QString::fromUtf8(item))) << item;
    for (const char* text : {"Latitude Nord = +", "Longitude Ouest = +", "Longitude Est = -",
                             "-2 et 20", "$XDG_CONFIG_HOME/almanix/almanix.ini"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
}

// What the program does now: the left click on D-Bus trays, the second start, the window shown
// with no tray, the box for a missing program; nothing is greyed any more.
TEST(HelpPage, TheBuiltPageSaysWhatTheProgramDoes) {
    QFile file(QStringLiteral(ALMANIX_BUILT_HELP_PAGE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << ALMANIX_BUILT_HELP_PAGE;
    const QString page = QString::fromUtf8(file.readAll()).simplified();
    for (const char* text :
         {"un clic gauche sur l'icône ouvre l'éphéméride du jour",
          "une seconde fois montre l'éphéméride du jour",
          "Sans zone de notification, l'éphéméride du jour s'ouvre dans une fenêtre",
          "une boîte le dit et nomme les programmes cherchés", "GPL"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
    for (const char* text : {"Grisé", "grisé", "ne fait rien", "Un clic, gauche ou droit"})
        EXPECT_FALSE(page.contains(QString::fromUtf8(text))) << text;
}

} // namespace
} // namespace almanix::platform
