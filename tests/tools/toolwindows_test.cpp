// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's windows share: Escape closes the tool windows, and every text of every
// window keeps WCAG's AA contrast on what it is drawn on, in a light and in a dark palette.

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

#include "ephemeris/daysheetwindow.h"
#include "platform/clock.h"
#include "support/darkpalette.h"
#include "support/fixedclock.h"
#include "support/qtprinters.h"
#include "support/scopedtimezone.h"
#include "tools/euroconverter.h"
#include "tools/monthcalendarwindow.h"
#include "tools/optionsdialog.h"
#include "ui/tint.h"

namespace almanix {
namespace {

using testing::DarkPalette;

// The palette's colour filling behind widget: that of the nearest of it and its parents that
// paints its background, the window at the latest.
QColor BackgroundBehind(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return {};
}

// Every visible text of window whose contrast on its background is below AA, one line each.
QStringList TextsBelowAa(const QWidget* window) {
    QStringList low;
    const auto check = [&low](const QWidget* w, const QString& text, const QColor& ink,
                              const QColor& background) {
        const double ratio = ui::ContrastRatio(ink, background);
        if (ratio < ui::kMinimumTextContrast)
            low << QStringLiteral("%1 '%2': %3 on %4, %5:1")
                       .arg(w->objectName(), text, ink.name(), background.name())
                       .arg(ratio, 0, 'f', 2);
    };
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty())
            check(w, label->text(), label->palette().color(label->foregroundRole()),
                  BackgroundBehind(label));
        else if (const auto* box = qobject_cast<const QGroupBox*>(w);
                 box && !box->title().isEmpty())
            check(w, box->title(), box->palette().color(QPalette::WindowText),
                  BackgroundBehind(box));
        else if (const auto* edit = qobject_cast<const QLineEdit*>(w);
                 edit && !edit->text().isEmpty())
            check(w, edit->text(), edit->palette().color(QPalette::Text),
                  edit->palette().color(QPalette::Base));
        else if (const auto* month = qobject_cast<const QCalendarWidget*>(w)) {
            // The days written in colour: the holidays, and the neighbouring months' days.
            const QColor base = month->palette().color(QPalette::Base);
            const auto formats = month->dateTextFormat();
            for (auto it = formats.begin(); it != formats.end(); ++it)
                if (it.value().foreground().style() != Qt::NoBrush)
                    check(w, it.key().toString(Qt::ISODate), it.value().foreground().color(), base);
            check(w, QStringLiteral("neighbouring month"),
                  month->palette().color(QPalette::Disabled, QPalette::Text), base);
        }
    }
    return low;
}

class ToolWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    static void TearDownTestSuite() { QLocale::setDefault(QLocale::system()); }
    void SetUp() override {
        setAppClock(&m_clock);
        m_palette = QApplication::palette();
    }
    void TearDown() override {
        QApplication::setPalette(m_palette);
        setAppClock(nullptr);
    }

    testing::ScopedTimeZone m_zone{"Europe/Paris"};
    FixedClock m_clock{QDateTime(QDate(2026, 5, 14), QTime(10, 0))};
    QPalette m_palette;
};

struct Opened {
    const char* name;
    std::function<QWidget*()> open;
};

std::vector<Opened> ToolWindowOpeners() {
    return {
        {"day sheet",
         [] {
             return DaySheetWindow::showFor({48.58L, 7.75L}, QStringLiteral("Strasbourg"),
                                            Region::AlsaceMoselle, true);
         }},
        {"calendar", [] { return MonthCalendarWindow::showFor(nullptr, Region::Guadeloupe); }},
        {"euro converter",
         [] { return EuroConverter::showFor(6.55957, QStringLiteral("Francs")); }},
    };
}

TEST_F(ToolWindows, EscapeClosesEachToolWindow) {
    for (const Opened& o : ToolWindowOpeners()) {
        SCOPED_TRACE(o.name);
        QPointer<QWidget> window = o.open();
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->isVisible());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!window || !window->isVisible());
    }
}

TEST_F(ToolWindows, EveryTextKeepsItsContrastInALightAndADarkPalette) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const struct {
        const char* name;
        QPalette palette;
    } palettes[] = {{"light", fusion->standardPalette()}, {"dark", DarkPalette()}};
    for (const auto& p : palettes) {
        SCOPED_TRACE(p.name);
        QApplication::setPalette(p.palette);
        std::vector<Opened> windows = ToolWindowOpeners();
        windows.push_back({"options", [] {
                               auto* dialog = new OptionsDialog;
                               dialog->setAttribute(Qt::WA_DeleteOnClose);
                               dialog->show();
                               return dialog;
                           }});
        for (const Opened& o : windows) {
            SCOPED_TRACE(o.name);
            QPointer<QWidget> window = o.open();
            ASSERT_TRUE(window);
            QApplication::processEvents();
            EXPECT_EQ(TextsBelowAa(window), QStringList());
            window->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The background of the day `day` of month, as drawn: at the middle of its left edge, clear of
// its number and of its marks.
QColor DayBackground(QCalendarWidget* month, int day) {
    auto* view = month->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    const QImage picture = view->viewport()->grab().toImage();
    const QAbstractItemModel* model = view->model();
    for (int row = 1; row < model->rowCount(); ++row)
        for (int column = 1; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            // The first row's late numbers are the previous month's.
            if (index.data().toInt() != day || (row == 1 && day > 7))
                continue;
            const QRect cell = view->visualRect(index);
            const qreal ratio = picture.devicePixelRatio();
            return picture.pixelColor(QPoint(cell.left() + 2, cell.center().y()) * ratio);
        }
    return {};
}

// The colours worked out from the palette (the holidays' red, the neighbouring months' days,
// the warning of a wrong rate, the tinted boxes) follow a theme switched from light to dark while
// the windows are open.
TEST_F(ToolWindows, ColoursFollowAThemeSwitchedWhileOpen) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(fusion->standardPalette());
    std::vector<Opened> openers = ToolWindowOpeners();
    openers.push_back({"options", [] {
                           auto* dialog = new OptionsDialog;
                           dialog->setAttribute(Qt::WA_DeleteOnClose);
                           dialog->findChild<QLabel*>(QStringLiteral("rateError"))->show();
                           dialog->show();
                           return dialog;
                       }});
    std::vector<std::pair<const char*, QPointer<QWidget>>> windows;
    for (const Opened& o : openers)
        windows.emplace_back(o.name, o.open());
    QApplication::processEvents();
    auto* calendar = qobject_cast<MonthCalendarWindow*>(windows[1].second.data());
    ASSERT_NE(calendar, nullptr);
    QCalendarWidget* may = calendar->months()[0];
    EXPECT_GT(ui::RelativeLuminance(DayBackground(may, 8)), 0.5); // Victoire 1945

    QApplication::setPalette(DarkPalette());
    QApplication::processEvents();
    EXPECT_LT(ui::RelativeLuminance(DayBackground(may, 8)), 0.25);
    for (auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(window);
        EXPECT_EQ(TextsBelowAa(window), QStringList());
        window->close();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The accessible name a screen reader reads for the widget.
QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Inputs and boxes whose labels say only part of what they hold are named in full.
TEST_F(ToolWindows, InputsAndBoxesAreNamedForWhatTheyHold) {
    OptionsDialog options;
    const struct {
        QWidget* window;
        const char* widget;
        const char* name;
    } cases[] = {
        {&options, "latitudeDegreesSpin", "Degrés de latitude"},
        {&options, "latitudeMinutesSpin", "Minutes de latitude"},
        {&options, "longitudeDegreesSpin", "Degrés de longitude"},
        {&options, "longitudeMinutesSpin", "Minutes de longitude"},
    };
    for (const auto& c : cases) {
        QWidget* widget = c.window->findChild<QWidget*>(QString::fromLatin1(c.widget));
        ASSERT_NE(widget, nullptr) << c.widget;
        EXPECT_EQ(AccessibleName(widget), QString::fromUtf8(c.name)) << c.widget;
    }

    QPointer<QWidget> sheet = DaySheetWindow::showFor({48.85L, 2.35L}, QStringLiteral("Paris"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(AccessibleName(sheet->findChild<QWidget*>(QStringLiteral("movableFeastsBox"))),
              QStringLiteral("Fêtes Mobiles"));
    EXPECT_EQ(AccessibleName(sheet->findChild<QWidget*>(QStringLiteral("fixedHolidaysBox"))),
              QStringLiteral("Jours fériés fixes"));
    sheet->close();

    QPointer<QWidget> calendar = MonthCalendarWindow::showFor();
    ASSERT_TRUE(calendar);
    const auto* month = calendar->findChild<QCalendarWidget*>();
    ASSERT_NE(month, nullptr);
    const struct {
        const char* part;
        const char* name;
    } parts[] = {{"qt_calendar_prevmonth", "Mois précédent"},
                 {"qt_calendar_nextmonth", "Mois suivant"},
                 {"qt_calendar_yearedit", "Année"}};
    for (const auto& p : parts) {
        QWidget* widget = month->findChild<QWidget*>(QString::fromLatin1(p.part));
        ASSERT_NE(widget, nullptr) << p.part;
        EXPECT_EQ(AccessibleName(widget), QString::fromUtf8(p.name)) << p.part;
    }
    calendar->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The tints follow a theme changed while the window is open.
TEST_F(ToolWindows, TintsFollowAThemeChangedWhileOpen) {
    QPointer<QWidget> sheet = DaySheetWindow::showFor({48.85L, 2.35L}, QStringLiteral("Paris"));
    ASSERT_TRUE(sheet);
    auto* box = sheet->findChild<QGroupBox*>(QStringLiteral("movableFeastsBox"));
    ASSERT_NE(box, nullptr);
    QApplication::setPalette(DarkPalette());
    const QColor tint = box->palette().color(QPalette::Window);
    EXPECT_LT(ui::RelativeLuminance(tint), 0.1) << tint.name().toStdString();
    EXPECT_NE(tint, DarkPalette().color(QPalette::Base));
    EXPECT_EQ(TextsBelowAa(sheet), QStringList());
    sheet->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace almanix
