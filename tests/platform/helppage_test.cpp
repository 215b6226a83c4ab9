#include "platform/helppage.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "testsupport.h"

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

TEST(HelpPage, AMissingPageIsReportedWithItsPath) {
    almanix::testing::TestApplication();
    const QStringList candidates{QStringLiteral("/nulle/part/almanix.html"),
                                 QStringLiteral("/nulle/share/almanix/almanix.html")};
    QMessageBox* box = OpenHelpPage(nullptr, candidates);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->text(), QStringLiteral("La page d'aide est introuvable :\n"
                                          "/nulle/part/almanix.html\n"
                                          "/nulle/share/almanix/almanix.html"));
    box->close();
}

TEST(HelpPage, NoBrowserToOpenThePageIsReported) {
    almanix::testing::TestApplication();
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("almanix.html"));
    QFile(page).open(QIODevice::WriteOnly);
    // Neither the desktop's opener nor any browser can be found.
    const QByteArray path = qgetenv("PATH");
    struct Restore {
        QByteArray path;
        ~Restore() { qputenv("PATH", path); }
    } restore{path};
    qputenv("PATH", QFile::encodeName(dir.path()));
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    QMessageBox* box = OpenHelpPage(nullptr, {page});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(),
              QStringLiteral("Aucun navigateur n'a pu ouvrir la page d'aide :\n") + page);
    box->close();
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

} // namespace
} // namespace almanix::platform
