// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/aboutbox.h"

#include <QMessageBox>
#include <QPixmap>
#include <gtest/gtest.h>

#include "almanix/version.h"
#include "support/testsupport.h"

namespace almanix::ui {
namespace {

TEST(AboutBox, ShowsTheVersionTheIconTheLicenceAndTheCredits) {
    auto& app = almanix::testing::TestApplication();
    QPixmap icon(32, 32);
    icon.fill(Qt::red);
    app.setWindowIcon(QIcon(icon));

    EXPECT_EQ(AboutApplicationText(), QStringLiteral("Almanix ") + QString::fromLatin1(kVersion));
    const QStringList credits = AboutCreditsText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(credits.size(), 4);
    EXPECT_FALSE(credits[0].trimmed().isEmpty());
    EXPECT_FALSE(credits[1].trimmed().isEmpty());
    EXPECT_TRUE(credits[2].contains(QStringLiteral("GPL-3.0-or-later")));
    EXPECT_TRUE(credits[3].contains(QStringLiteral("GeoNames")));
    EXPECT_TRUE(credits[3].contains(QStringLiteral("CC BY 4.0")));

    QMessageBox* box = ShowAbout(nullptr);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->text(), QStringLiteral("Almanix ") + QString::fromLatin1(kVersion));
    EXPECT_EQ(box->informativeText(), credits.join(u'\n'));
    EXPECT_FALSE(box->iconPixmap().isNull());
    EXPECT_EQ(box->iconPixmap().toImage().pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(ShowAbout(nullptr), box); // one box at a time
    box->close();
}

} // namespace
} // namespace almanix::ui
