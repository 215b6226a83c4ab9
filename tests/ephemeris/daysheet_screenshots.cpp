// SPDX-License-Identifier: GPL-3.0-or-later
// The day sheet with its sky, for a fixed day at Paris, as pictures: in a light and a dark
// palette, on each of the sky's tabs, at the screen's scale (run it with QT_SCALE_FACTOR=2 for
// 2×). Usage: almanix_daysheet_screenshots FOLDER
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPalette>
#include <QStyleFactory>
#include <QTabWidget>
#include <cstdio>

#include "ephemeris/daysheetwindow.h"
#include "ephemeris/yearchartview.h"
#include "platform/clock.h"
#include "support/darkpalette.h"
#include "support/fixedclock.h"
#include "support/scopedtimezone.h"

namespace almanix {
namespace {

bool SaveTabs(const QString& folder, const QString& theme) {
    DaySheetWindow* sheet =
        DaySheetWindow::showFor({48.8567L, 2.3508L}, QStringLiteral("Paris"), DefaultRegion, true);
    if (!sheet)
        return false;
    QApplication::processEvents();
    auto* tabs = sheet->findChild<QTabWidget*>(QStringLiteral("skyTabs"));
    auto* year = sheet->findChild<YearChartView*>(QStringLiteral("yearChart"));
    if (!tabs || !year)
        return false;
    const QString scale = QString::number(sheet->devicePixelRatioF()) + QLatin1Char('x');
    bool ok = true;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QElapsedTimer waited;
        waited.start();
        while (year->computing() && waited.elapsed() < 30'000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        QApplication::processEvents();
        const QString name = QStringLiteral("daysheet-%1-%2-%3.png")
                                 .arg(theme, scale, tabs->widget(tab)->objectName());
        ok &= sheet->grab().save(QDir(folder).filePath(name));
    }
    sheet->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
}

} // namespace
} // namespace almanix

int main(int argc, char** argv) {
    using namespace almanix;
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    testing::ScopedTimeZone zone("Europe/Paris");
    FixedClock clock{QDateTime(QDate(2026, 6, 21), QTime(16, 30))};
    setAppClock(&clock);
    bool ok = SaveTabs(folder, QStringLiteral("light"));
    QApplication::setPalette(testing::DarkPalette());
    ok &= SaveTabs(folder, QStringLiteral("dark"));
    setAppClock(nullptr);
    return ok ? 0 : 1;
}
