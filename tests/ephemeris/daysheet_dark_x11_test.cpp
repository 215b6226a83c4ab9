// SPDX-License-Identifier: GPL-3.0-or-later
// The day sheet on a real X server under Adwaita's dark theme, as a GNOME user with a dark
// desktop sees it (Qt's GTK 3 platform theme, Fusion style): its window, as the X server shows
// it, is dark but for its texts and pictures. The picture lands in the folder given as the first
// argument, as daysheet-adwaita-dark.png. Exit code 77 (skipped) when Qt's GTK 3 platform theme
// cannot be loaded.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

#include "ephemeris/daysheetwindow.h"
#include "platform/clock.h"
#include "support/fixedclock.h"
#include "support/scopedtimezone.h"
#include "ui/tint.h"

namespace almanix {
namespace {

QString theOutputFolder;

// Below this relative luminance a pixel reads as dark.
constexpr double kDark = 0.25;
// The share of the window's pixels that must be dark: the rest is text, marks and pictures.
constexpr double kDarkShare = 0.8;

// The window as the X server shows it, through ImageMagick's import.
QImage ServerPicture(const QWidget& window, const QString& file) {
    QProcess import;
    import.start(QStringLiteral("import"),
                 {QStringLiteral("-window"), QString::number(window.winId()), file});
    if (!import.waitForFinished(20000) || import.exitCode() != 0) {
        ADD_FAILURE() << "import: " << import.readAllStandardError().toStdString();
        return {};
    }
    return QImage(file);
}

TEST(DaySheetUnderAdwaitaDark, IsDarkButForItsTexts) {
    FixedClock clock{QDateTime(QDate(2024, 12, 21), QTime(14, 0))};
    setAppClock(&clock);
    testing::ScopedTimeZone zone("Europe/Paris");
    DaySheetWindow* window =
        DaySheetWindow::showFor({48.85L, 2.35L}, QStringLiteral("Paris"), Region::Metropole, true);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // What the window manager and the server do with the window settles first.
    QTest::qWait(500);

    const QImage picture = ServerPicture(
        *window, QDir(theOutputFolder).filePath(QStringLiteral("daysheet-adwaita-dark.png")));
    ASSERT_FALSE(picture.isNull());
    std::vector<double> luminances;
    luminances.reserve(static_cast<std::size_t>(picture.width() * picture.height()));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            luminances.push_back(ui::RelativeLuminance(picture.pixelColor(x, y)));
    const auto darkCount =
        std::count_if(luminances.begin(), luminances.end(), [](double l) { return l < kDark; });
    const double darkShare = double(darkCount) / double(luminances.size());
    const auto middle = luminances.begin() + static_cast<std::ptrdiff_t>(luminances.size() / 2);
    std::nth_element(luminances.begin(), middle, luminances.end());
    EXPECT_LT(*middle, kDark) << "median luminance";
    EXPECT_GE(darkShare, kDarkShare) << picture.width() << "×" << picture.height();

    window->close();
    setAppClock(nullptr);
}

// True when Qt's GTK 3 platform theme, the one the session asks for, can be loaded.
bool Gtk3ThemeLoads() {
    QPluginLoader theme(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                        QStringLiteral("/platformthemes/libqgtk3.so"));
    if (theme.load())
        return true;
    std::fprintf(stderr,
                 "skipped: Qt's GTK 3 platform theme cannot be loaded (%s); "
                 "scripts/install-deps.sh installs qt6-gtk-platformtheme\n",
                 qPrintable(theme.errorString()));
    return false;
}

} // namespace
} // namespace almanix

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") != QLatin1String("gtk3")) {
        std::fprintf(stderr, "run with QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark\n");
        return 2;
    }
    if (!almanix::Gtk3ThemeLoads())
        return 77;
    QApplication app(argc, argv);
    almanix::theOutputFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    return RUN_ALL_TESTS();
}
