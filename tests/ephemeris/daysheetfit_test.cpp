// SPDX-License-Identifier: GPL-3.0-or-later
// The day sheet with the sky shown, for every region, on the screen the test runs on (CTest
// runs it on offscreen screens of 1024×768, 1366×768 and 2560×1440 at twice the scale, which
// the offscreen platform takes as 1280×720 logical pixels at a ratio of 2): its
// frame fits the screen's free area, with room left for a window manager's title bar and a
// panel, and every text still fits its place.

#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include "ephemeris/daysheetwindow.h"
#include "platform/clock.h"
#include "platform/stdstring.h"
#include "support/fixedclock.h"
#include "support/scopedtimezone.h"
#include "support/widgetchecks.h"

namespace almanix {
namespace {

// What a desktop takes beside the offscreen screen's own frame: a title bar above the window
// and a panel at the screen's edge, in logical pixels (icewm's and GNOME's are smaller).
constexpr int kTitleBar = 32;
constexpr int kPanel = 32;

TEST(DaySheetFit, WithTheSkyEveryRegionFitsTheScreen) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    testing::ScopedTimeZone zone("Europe/Paris");
    FixedClock clock{QDateTime(QDate(2024, 12, 21), QTime(10, 0))};
    setAppClock(&clock);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    RecordProperty("Screen", std::to_string(area.width()) + "x" + std::to_string(area.height()) +
                                 "@" + std::to_string(screen->devicePixelRatio()));
    for (Region region : AllRegions()) {
        SCOPED_TRACE(platform::ToQString(RegionId(region)).toStdString());
        DaySheetWindow* sheet =
            DaySheetWindow::showFor({-20.88L, 55.45L}, QStringLiteral("Saint-Denis"), region, true);
        ASSERT_NE(sheet, nullptr);
        QApplication::processEvents();
        ASSERT_TRUE(sheet->skyPanelShown());
        const QRect frame = sheet->frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_LE(frame.height() + kTitleBar + kPanel, area.height()) << frame.height();
        EXPECT_LE(frame.width(), area.width());
        EXPECT_EQ(testing::TextsThatDoNotFit(sheet), QStringList());
        if (region == DefaultRegion) {
            const QString path = QStringLiteral(ALMANIX_SCREENSHOT_DIR "/daysheet-%1x%2@%3.png")
                                     .arg(area.width())
                                     .arg(area.height())
                                     .arg(screen->devicePixelRatio());
            EXPECT_TRUE(sheet->grab().save(path)) << path.toStdString();
        }
        std::printf("%s: %dx%d on %dx%d@%g\n", RegionId(region).data(), frame.width(),
                    frame.height(), area.width(), area.height(), screen->devicePixelRatio());
        sheet->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    setAppClock(nullptr);
}

} // namespace
} // namespace almanix
