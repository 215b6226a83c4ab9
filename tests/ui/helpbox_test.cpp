// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/helpbox.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/testsupport.h"

namespace almanix::ui {
namespace {

TEST(HelpBox, AMissingPageIsReportedWithItsPath) {
    almanix::testing::TestApplication();
    const QStringList candidates{QStringLiteral("/nulle/part/almanix.html"),
                                 QStringLiteral("/nulle/share/almanix/almanix.html")};
    QMessageBox* box = OpenHelp(nullptr, candidates);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->text(), QStringLiteral("La page d'aide est introuvable :\n"
                                          "/nulle/part/almanix.html\n"
                                          "/nulle/share/almanix/almanix.html"));
    box->close();
}

TEST(HelpBox, NoBrowserToOpenThePageIsReported) {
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
    QMessageBox* box = OpenHelp(nullptr, {page});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(),
              QStringLiteral("Aucun navigateur n'a pu ouvrir la page d'aide :\n") + page);
    box->close();
}

} // namespace
} // namespace almanix::ui
