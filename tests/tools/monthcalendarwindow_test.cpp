// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/monthcalendarwindow.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCompleter>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "support/fixedclock.h"
#include "support/places.h"
#include "support/qtprinters.h"
#include "support/scopedtimezone.h"
#include "support/widgetchecks.h"
#include "tools/markedmonth.h"

namespace almanix {
namespace {

// Red as the holidays are written: a strong red hue, whatever the palette made of it.
bool IsRed(const QColor& colour) {
    const int hue = colour.hsvHue();
    return (hue <= 10 || hue >= 350) && colour.hsvSaturation() >= 150;
}

class MonthCalendar : public ::testing::Test {
protected:
    MonthCalendar() { setAppClock(&clock); }
    ~MonthCalendar() override { setAppClock(nullptr); }

    // The months on show are consecutive, starting with `first`.
    static void ExpectConsecutiveFrom(const MonthCalendarWindow& window, QDate first) {
        EXPECT_EQ(window.firstMonth(), first);
        for (int i = 0; i < window.months().size(); ++i) {
            const QDate shown = first.addMonths(i);
            EXPECT_EQ(window.months()[i]->yearShown(), shown.year()) << i;
            EXPECT_EQ(window.months()[i]->monthShown(), shown.month()) << i;
        }
    }

    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 30))};
};

TEST_F(MonthCalendar, HoldsAsManyMonthsAsTheWindowCan) {
    MonthCalendarWindow window;
    window.show();
    const QSize opening = window.size();
    const QSize one = window.minimumSize(); // the smallest window holds one month
    struct Case {
        QSize client;
        int months;
    };
    const Case cases[] = {
        {opening, 1},
        {one, 1},
        {QSize(one.width() * 2 + 10, one.height()), 2},
        {QSize(one.width() * 2 + 10, one.height() * 2), 4},
        {QSize(1920, 1040), 12}, // maximised on common screens
        {QSize(1366, 730), 12},
        {QSize(1280, 990), 12},
        {opening, 1}, // and back
    };
    for (const Case& c : cases) {
        window.resize(c.client);
        EXPECT_EQ(window.months().size(), c.months) << c.client.width() << "x" << c.client.height();
        for (QCalendarWidget* month : window.months()) {
            EXPECT_GE(month->width(), month->minimumSizeHint().width());
            EXPECT_GE(month->height(), month->minimumSizeHint().height());
        }
        ExpectConsecutiveFrom(window, QDate(2026, 12, 1));
    }
}

TEST_F(MonthCalendar, TwelveMonthsComeInWholeRowsShapedLikeTheWindow) {
    MonthCalendarWindow window;
    struct Case {
        QSize client;
        int columns;
    };
    // The months are as wide as days with marks of 9 pixels beside their numbers make them;
    // the name-day field and the status line take their height from the window's.
    for (const Case c :
         {Case{QSize(1920, 1040), 3}, Case{QSize(1366, 730), 3}, Case{QSize(1024, 738), 3},
          Case{QSize(800, 1900), 2}, Case{QSize(3000, 330), 6}}) {
        const MonthCalendarWindow::Grid grid = window.gridFor(c.client);
        EXPECT_EQ(grid.count(), 12);
        EXPECT_EQ(grid.columns, c.columns) << c.client.width() << "x" << c.client.height();
    }
}

TEST_F(MonthCalendar, DressedInTheProgramsWay) {
    MonthCalendarWindow window;
    EXPECT_EQ(window.objectName(), QStringLiteral("monthCalendarWindow"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Calendrier"));
    auto* status = window.findChild<QStatusBar*>(QStringLiteral("statusBar"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->height(), 25);
    window.show();
    window.resize(1920, 1040);
    QCalendarWidget* january = window.months()[1];
    EXPECT_EQ(january->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(january->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    // Neighbouring months' days in maroon, public holidays in red, plain weekends.
    EXPECT_TRUE(IsRed(january->palette().color(QPalette::Disabled, QPalette::Text)));
    EXPECT_TRUE(IsRed(january->dateTextFormat(QDate(2027, 1, 1)).foreground().color()));
    QCalendarWidget* may = window.months()[5];
    for (const QDate holiday : {QDate(2027, 5, 1), QDate(2027, 5, 6), QDate(2027, 5, 8),
                                QDate(2027, 5, 16), QDate(2027, 5, 17)})
        EXPECT_TRUE(IsRed(may->dateTextFormat(holiday).foreground().color()))
            << holiday.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(may->dateTextFormat(QDate(2027, 5, 2)).foreground().style(), Qt::NoBrush);
    EXPECT_EQ(may->weekdayTextFormat(Qt::Sunday).foreground().style(), Qt::NoBrush);
    // Today stands out.
    EXPECT_EQ(window.months()[0]->dateTextFormat(QDate(2026, 12, 13)).fontWeight(), QFont::Bold);
}

TEST_F(MonthCalendar, TurningOnePageMovesTheWholeGrid) {
    MonthCalendarWindow window;
    window.show();
    window.resize(1366, 730);
    window.months()[3]->showNextMonth(); // the fourth month turns: every month follows
    ExpectConsecutiveFrom(window, QDate(2027, 1, 1));
    window.months()[0]->setCurrentPage(2030, 7);
    ExpectConsecutiveFrom(window, QDate(2030, 7, 1));
    window.months()[11]->setCurrentPage(9999, 12); // the last month stops the grid
    ExpectConsecutiveFrom(window, QDate(9999, 1, 1));
}

// As the user does it in one month's navigation bar: a month from its menu, then a year typed.
void ChooseMonthAndYear(QCalendarWidget* month, int monthNumber, int year) {
    auto* monthButton = month->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(monthButton, nullptr);
    ASSERT_NE(monthButton->menu(), nullptr);
    const QList<QAction*> actions = monthButton->menu()->actions();
    const auto chosen = std::ranges::find_if(
        actions, [monthNumber](const QAction* a) { return a->data().toInt() == monthNumber; });
    ASSERT_NE(chosen, actions.end());
    (*chosen)->trigger();
    auto* yearButton = month->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* yearEdit = month->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    ASSERT_NE(yearButton, nullptr);
    ASSERT_NE(yearEdit, nullptr);
    QTest::mouseClick(yearButton, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), yearEdit);
    yearEdit->selectAll();
    QTest::keyClicks(yearEdit, QString::number(year));
    QTest::keyClick(yearEdit, Qt::Key_Return); // the field then hides and loses the focus
    QCoreApplication::sendPostedEvents();
}

TEST_F(MonthCalendar, TypedYearsLandOnTheMonthAskedFor) {
    const struct {
        int index; // of the month whose bar is used
        int month;
        int year;
        QDate first; // of the grid then
    } cases[] = {
        {5, 5, 9999, QDate(9998, 12, 1)},
        {8, 5, 9999, QDate(9998, 9, 1)},
        {0, 5, 9999, QDate(9999, 1, 1)}, // May 9999 on show, the grid stopped at December 9999
        {2, 5, 9999, QDate(9999, 1, 1)},
        {4, 5, 1583, QDate(1583, 1, 1)},
        {0, 1, 1583, QDate(1583, 1, 1)},
        {6, 5, 1583, QDate(1583, 1, 1)}, // the grid cannot start before 1583
        {3, 8, 2030, QDate(2030, 5, 1)},
        {11, 2, 1700, QDate(1699, 3, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index << " " << c.month << " " << c.year);
        MonthCalendarWindow window;
        window.show();
        window.resize(1920, 1040); // maximised: a whole year
        QApplication::setActiveWindow(&window);
        ASSERT_EQ(window.months().size(), 12);
        ChooseMonthAndYear(window.months()[c.index], c.month, c.year);
        ExpectConsecutiveFrom(window, c.first);
        // The month used starts again from its page.
        const int shownMonth = window.months()[c.index]->monthShown();
        ChooseMonthAndYear(window.months()[c.index], shownMonth, 2030);
        ExpectConsecutiveFrom(window, QDate(2030, shownMonth, 1).addMonths(-c.index));
    }
}

TEST_F(MonthCalendar, OneSelectedDayForTheWholeGrid) {
    MonthCalendarWindow window;
    window.show();
    window.resize(1366, 730);
    const auto expectSelected = [&window](QDate day) {
        for (QCalendarWidget* month : window.months())
            EXPECT_EQ(month->selectedDate(), day);
    };
    // A neighbouring day whose month is on show: selected, nothing turns.
    window.months()[1]->setSelectedDate(QDate(2026, 12, 28));
    ExpectConsecutiveFrom(window, QDate(2026, 12, 1));
    expectSelected(QDate(2026, 12, 28));
    // One past the grid's last month: the grid moves on by one month.
    window.months()[11]->setSelectedDate(QDate(2027, 12, 2));
    ExpectConsecutiveFrom(window, QDate(2027, 1, 1));
    expectSelected(QDate(2027, 12, 2));
}

TEST_F(MonthCalendar, MenuBringsBackTodaysMonthInTheSameWindow) {
    ASSERT_EQ(MonthCalendarWindow::instance(), nullptr);
    MonthCalendarWindow* window = MonthCalendarWindow::showFor();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ExpectConsecutiveFrom(*window, QDate(2026, 12, 1));
    EXPECT_EQ(window->months()[0]->selectedDate(), QDate(2026, 12, 13));

    window->months()[0]->setCurrentPage(2025, 3);
    ExpectConsecutiveFrom(*window, QDate(2025, 3, 1));
    clock.set(QDateTime(QDate(2027, 2, 1), QTime(0, 5))); // a new day has come meanwhile
    EXPECT_EQ(MonthCalendarWindow::showFor(), window);
    ExpectConsecutiveFrom(*window, QDate(2027, 2, 1));
    EXPECT_EQ(window->months()[0]->selectedDate(), QDate(2027, 2, 1));

    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MonthCalendarWindow::instance(), nullptr);
}

// What a day of a month on show looks like: red or not, and its tooltip.
struct ShownDay {
    bool red;
    QString toolTip;
};

ShownDay Shown(MonthCalendarWindow& window, QDate day) {
    window.months()[0]->setCurrentPage(day.year(), day.month());
    const QTextCharFormat format = window.months()[0]->dateTextFormat(day);
    return {format.foreground().style() != Qt::NoBrush && IsRed(format.foreground().color()),
            format.toolTip()};
}

// Where the calendar is used: the session's time zone, the region and the place.
struct Setting {
    const char* zone;
    Region region;
    std::optional<Place> place;
};

// Holidays of the region and of their year, the principal moon phases and the equinoxes and
// solstices on their days of the local wall clock, named with their local times (truncated to
// the minute, as the day sheet shows them).
TEST_F(MonthCalendar, MarksHolidaysPhasesAndSeasonsOnTheirLocalDays) {
    const Setting paris{"Europe/Paris", Region::Metropole, almanix::testing::kParis};
    const Setting alsace{"Europe/Paris", Region::AlsaceMoselle, Place{48.5734L, 7.7521L}};
    const Setting utc{"UTC", Region::Metropole, std::nullopt};
    const Setting newYork{"America/New_York", Region::Metropole, Place{40.7128L, -74.0060L}};
    const Setting mayotte{"Indian/Mayotte", Region::Mayotte, Place{-12.7806L, 45.2279L}};
    const Setting martinique{"America/Martinique", Region::Martinique, Place{14.6161L, -61.0588L}};
    const Setting guadeloupe{"America/Guadeloupe", Region::Guadeloupe, Place{16.2411L, -61.5331L}};
    const Setting guyane{"America/Cayenne", Region::Guyane, Place{4.9224L, -52.3135L}};
    const Setting reunion{"Indian/Reunion", Region::LaReunion, Place{-20.8821L, 55.4504L}};
    const Setting bilbao{"Europe/Madrid", Region::Metropole, almanix::testing::kBilbao};
    const Setting newYorkAnywhere{"America/New_York", Region::Metropole, std::nullopt};
    struct Case {
        const Setting& setting;
        QDate day;
        bool red;
        const char* toolTip;
    };
    const Case cases[] = {
        // Full moon 2026-03-03 11:37:53 UT with its total eclipse of the moon at 11:33 UT,
        // March equinox 2026-03-20 14:45:52 UT.
        {paris, {2026, 3, 3}, false, "Pleine lune à 12:37\nÉclipse totale de lune à 12:33"},
        {paris, {2026, 3, 20}, false, "Équinoxe de printemps à 15:45"},
        // New moon 2026-08-12 17:36:28 UT with the total eclipse of the sun at 17:45:40 UT: 92 %
        // in Paris and 9 % in New York, which the calendar names by what they see, total in
        // Bilbao; La Réunion does not see it, nor a calendar of no place: named as the whole
        // Earth sees it. Full moon 2026-08-28 04:18:35 UT with the partial eclipse of the moon
        // at 04:12:59 UT.
        {paris, {2026, 8, 12}, false, "Nouvelle lune à 19:36\nÉclipse partielle de soleil à 19:45"},
        {bilbao, {2026, 8, 12}, false, "Nouvelle lune à 19:36\nÉclipse totale de soleil à 19:45"},
        {paris, {2026, 8, 28}, false, "Pleine lune à 06:18\nÉclipse partielle de lune à 06:12"},
        {newYork,
         {2026, 8, 12},
         false,
         "Nouvelle lune à 13:36\nÉclipse partielle de soleil à 13:45"},
        {reunion, {2026, 8, 12}, false, "Nouvelle lune à 21:36\nÉclipse totale de soleil à 21:45"},
        {newYorkAnywhere,
         {2026, 8, 12},
         false,
         "Nouvelle lune à 13:36\nÉclipse totale de soleil à 13:45"},
        {paris, {2026, 3, 21}, false, ""},
        {paris, {2026, 12, 21}, false, "Solstice d'hiver à 21:50"},
        {paris, {2026, 12, 25}, true, "Noël"},
        // Full moon 2026-06-29 23:56:33 UT: the 30th in Paris, the 29th in UTC and New York.
        {paris, {2026, 6, 30}, false, "Pleine lune à 01:56"},
        {paris, {2026, 6, 29}, false, ""},
        {utc, {2026, 6, 29}, false, "Pleine lune à 23:56"},
        {newYork, {2026, 6, 29}, false, "Pleine lune à 19:56"},
        {newYork, {2026, 6, 30}, false, ""},
        // A holiday and a moon phase on one day.
        {paris, {2026, 5, 1}, true, "Fête du travail\nPleine lune à 19:23"},
        // The regions' own holidays, for them only.
        {alsace, {2026, 4, 3}, true, "Vendredi saint"},
        {paris, {2026, 4, 3}, false, ""},
        {alsace, {2026, 12, 26}, true, "Saint-Étienne"},
        {guyane, {2026, 12, 26}, false, ""},
        {mayotte, {2026, 4, 27}, true, "Abolition de l'esclavage"},
        {martinique, {2026, 5, 22}, true, "Abolition de l'esclavage"},
        {guadeloupe, {2026, 5, 22}, false, ""},
        {guadeloupe, {2026, 5, 27}, true, "Abolition de l'esclavage"},
        {guyane, {2026, 6, 10}, true, "Abolition de l'esclavage"},
        {reunion, {2026, 12, 20}, true, "Abolition de l'esclavage"},
        {paris, {2026, 12, 20}, false, ""},
        // The December solstice, 2026-12-21 20:50:09 UT, begins the summer on the 22nd there.
        {reunion, {2026, 12, 21}, false, ""},
        {reunion, {2026, 12, 22}, false, "Solstice d'été à 00:50"},
        // Each holiday in the years it was one: 8 May was not from 1959 to 1981 (but for 1965),
        // the abolition days begin in 1983 or 1984.
        {paris, {1979, 5, 8}, false, ""},
        {paris, {1979, 5, 1}, true, "Fête du travail"},
        {paris, {1982, 5, 8}, true, "Victoire 1945\nPleine lune à 02:44"},
        {mayotte, {1983, 4, 27}, false, "Pleine lune à 09:30"},
        {reunion, {1982, 12, 20}, false, ""},
        {reunion,
         {1983, 12, 20},
         true,
         "Abolition de l'esclavage\nPleine lune à 06:00\nÉclipse pénombrale de lune à 05:49"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString() + " " + c.setting.zone);
        testing::ScopedTimeZone zone(c.setting.zone);
        MonthCalendarWindow window;
        window.setPlace(c.setting.region, c.setting.place);
        const ShownDay shown = Shown(window, c.day);
        EXPECT_EQ(shown.red, c.red);
        EXPECT_EQ(shown.toolTip, QString::fromUtf8(c.toolTip));
        EXPECT_EQ(MonthCalendarWindow::toolTipOf(window.marksOf(c.day)), shown.toolTip);
    }
}

// The phase marks at their smallest, 9 pixels: where each is inked, left and right of the
// centre, and at the centre itself. A new moon is a ring, a full moon a disc, a quarter lit on
// the side the sun lights it from in the hemisphere.
TEST(PhaseMark, DrawnAsThePhaseLooks) {
    enum Ink { Open, Filled };
    const struct {
        PrincipalPhase phase;
        Hemisphere hemisphere;
        Ink left, centre, right;
    } cases[] = {
        {PrincipalPhase::NewMoon, Hemisphere::Northern, Open, Open, Open},
        {PrincipalPhase::FullMoon, Hemisphere::Northern, Filled, Filled, Filled},
        {PrincipalPhase::FirstQuarter, Hemisphere::Northern, Open, Filled, Filled},
        {PrincipalPhase::LastQuarter, Hemisphere::Northern, Filled, Filled, Open},
        {PrincipalPhase::FirstQuarter, Hemisphere::Southern, Filled, Filled, Open},
        {PrincipalPhase::LastQuarter, Hemisphere::Southern, Open, Filled, Filled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.phase)) +
                     (c.hemisphere == Hemisphere::Northern ? " north" : " south"));
        QImage picture(11, 11, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawPhaseMark(&painter, QRectF(1.5, 1.5, 8, 8), c.phase, c.hemisphere, Qt::black);
        painter.end();
        const auto ink = [&picture](int x) {
            return qGray(picture.pixel(x, 5)) < 128 ? Filled : Open;
        };
        EXPECT_EQ(ink(3), c.left);
        EXPECT_EQ(ink(7), c.right);
        // The centre of a quarter lies on its terminator: only the discs say there.
        if (c.phase == PrincipalPhase::NewMoon || c.phase == PrincipalPhase::FullMoon) {
            EXPECT_EQ(ink(5), c.centre);
        }
        // Every mark has its outline.
        EXPECT_LT(qGray(picture.pixel(5, 1)), 200);
    }
}

// The eclipse's mark: a disc bitten at its top left, nothing drawn outside its box.
TEST(EclipseMark, ADiscBittenAtItsTopLeft) {
    QImage picture(15, 15, QImage::Format_ARGB32);
    picture.fill(Qt::gray);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawEclipseMark(&painter, QRectF(2, 2, 11, 11), Qt::black, Qt::white);
    painter.end();
    const auto grey = [&picture](int x, int y) { return qGray(picture.pixel(x, y)); };
    EXPECT_LT(grey(7, 7), 64);   // the centre
    EXPECT_LT(grey(10, 10), 64); // the bottom right
    EXPECT_LT(grey(10, 4), 64);  // the top right
    EXPECT_GT(grey(5, 5), 192);  // the bite
    EXPECT_EQ(grey(1, 1), qGray(QColor(Qt::gray).rgb()));
    EXPECT_EQ(grey(0, 7), qGray(QColor(Qt::gray).rgb()));
}

// The month on show draws the eclipse's mark on the days of an eclipse only: inked pixels of
// its purple beside the 12 August 2026, none beside the 13th.
TEST_F(MonthCalendar, DrawsTheEclipsesMarkOnItsDay) {
    testing::ScopedTimeZone zone("Europe/Paris");
    clock.set(QDateTime(QDate(2026, 8, 1), QTime(10, 0)));
    MonthCalendarWindow window;
    window.show();
    window.resize(900, 600);
    QCalendarWidget* august = window.months()[0];
    ASSERT_EQ(august->monthShown(), 8);
    auto* view = august->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(view, nullptr);
    const QImage picture = view->viewport()->grab().toImage();
    const auto purpleIn = [&](int day) {
        int purple = 0;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                const QModelIndex index = view->model()->index(row, column);
                if (index.data(Qt::DisplayRole).toInt() != day)
                    continue;
                const QRect cell = view->visualRect(index);
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x) {
                        const QColor c =
                            picture.pixelColor(x * picture.width() / view->viewport()->width(),
                                               y * picture.height() / view->viewport()->height());
                        purple += c.hsvHue() >= 270 && c.hsvHue() <= 330 && c.hsvSaturation() >= 80;
                    }
            }
        return purple;
    };
    EXPECT_GT(purpleIn(12), 10);
    EXPECT_EQ(purpleIn(13), 0);
}

// What the months draw beside the days' numbers: the phase's picture, the season's flag and
// the eclipse's mark.
TEST_F(MonthCalendar, KnowsWhichPhaseSeasonAndEclipseToDraw) {
    testing::ScopedTimeZone zone("Europe/Paris");
    MonthCalendarWindow window;
    struct Case {
        QDate day;
        std::optional<PrincipalPhase> phase;
        std::optional<SeasonStart> season;
        bool eclipse = false;
    };
    const Case cases[] = {
        {{2026, 12, 1}, PrincipalPhase::LastQuarter, std::nullopt},
        {{2026, 2, 17}, PrincipalPhase::NewMoon, std::nullopt, true},
        {{2026, 3, 3}, PrincipalPhase::FullMoon, std::nullopt, true},
        {{2026, 8, 12}, PrincipalPhase::NewMoon, std::nullopt, true},
        {{2026, 8, 13}, std::nullopt, std::nullopt},
        {{2026, 8, 28}, PrincipalPhase::FullMoon, std::nullopt, true},
        {{2026, 9, 26}, PrincipalPhase::FullMoon, std::nullopt},
        {{2026, 12, 9}, PrincipalPhase::NewMoon, std::nullopt},
        {{2026, 12, 17}, PrincipalPhase::FirstQuarter, std::nullopt},
        {{2026, 12, 21}, std::nullopt, SeasonStart::DecemberSolstice},
        {{2026, 12, 24}, PrincipalPhase::FullMoon, std::nullopt},
        {{2026, 12, 25}, std::nullopt, std::nullopt},
        {{2026, 3, 20}, std::nullopt, SeasonStart::MarchEquinox},
        {{2026, 6, 21}, PrincipalPhase::FirstQuarter, SeasonStart::JuneSolstice},
        {{2026, 9, 23}, std::nullopt, SeasonStart::SeptemberEquinox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        const DayMarks marks = window.marksOf(c.day);
        EXPECT_EQ(marks.phase, c.phase);
        EXPECT_EQ(marks.season, c.season);
        EXPECT_EQ(marks.eclipse, c.eclipse);
    }
    // Both on one day: the phase, then the season.
    EXPECT_EQ(MonthCalendarWindow::toolTipOf(window.marksOf(QDate(2026, 6, 21))),
              QString::fromUtf8("Premier quartier à 23:55\nSolstice d'été à 10:24"));
}

// The calendar's first and last months: the moon's phases are still found, up to the last day.
TEST_F(MonthCalendar, TheFirstAndLastMonthsHaveTheirPhases) {
    // The wall clocks farthest ahead of UT and behind it.
    for (const char* name : {"Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
        testing::ScopedTimeZone zone(name);
        MonthCalendarWindow window;
        for (const QDate first : {QDate(1583, 1, 1), QDate(9999, 12, 1)}) {
            int phases = 0;
            for (QDate day = first; day.month() == first.month(); day = day.addDays(1))
                phases += window.marksOf(day).phase.has_value() ? 1 : 0;
            EXPECT_GE(phases, 3) << name << " " << first.year();
        }
        EXPECT_EQ(window.marksOf(QDate(9999, 12, 25)).holidays, QStringList{"Noël"});
    }
}

// The calendar's own view offers a marked day's tooltip, and nothing for a plain day or for a
// neighbouring month's day.
TEST_F(MonthCalendar, TheDaysViewGivesTheTooltips) {
    testing::ScopedTimeZone zone("Europe/Paris");
    MonthCalendarWindow window;
    window.show();
    auto* view =
        window.months()[0]->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(view, nullptr);
    QStringList toolTips;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QString tip = view->model()->index(row, column).data(Qt::ToolTipRole).toString();
            if (!tip.isEmpty())
                toolTips << tip;
        }
    // December 2026, from its 1st to the 3 January shown after it.
    EXPECT_EQ(toolTips, (QStringList{"Dernier quartier à 07:08", "Nouvelle lune à 01:51",
                                     "Premier quartier à 06:42", "Solstice d'hiver à 21:50",
                                     "Pleine lune à 02:28", "Noël", "Dernier quartier à 19:59"}));
}

// What a screen reader hears of each day of a month: its number, and what its tooltip says.
std::vector<std::pair<QString, QString>> DescribedDays(QCalendarWidget* month) {
    auto* view = month->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    std::vector<std::pair<QString, QString>> days;
    if (!table || !table->tableInterface())
        return days;
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface* cell = table->child(i);
        if (!cell || cell->role() != QAccessible::Cell)
            continue;
        EXPECT_EQ(table->indexOfChild(cell), i);
        const QString description = cell->text(QAccessible::Description);
        if (!description.isEmpty())
            days.emplace_back(cell->text(QAccessible::Name), description);
    }
    return days;
}

// Each marked day says, in the words of its tooltip, its holidays, its moon phase and its
// season's start; the navigation bar keeps its French names.
TEST_F(MonthCalendar, ScreenReadersHearWhatEachDayHolds) {
    testing::ScopedTimeZone zone("Europe/Paris");
    MonthCalendarWindow window;
    window.show();
    QCalendarWidget* month = window.months()[0];
    month->setCurrentPage(2024, 12);
    using Day = std::pair<QString, QString>;
    // December 2024: full moon the 15th at 09:01:46 UT, solstice the 21st at 09:20:34 UT.
    EXPECT_EQ(DescribedDays(month), (std::vector<Day>{{"1", "Nouvelle lune à 07:21"},
                                                      {"8", "Premier quartier à 16:26"},
                                                      {"15", "Pleine lune à 10:01"},
                                                      {"21", "Solstice d'hiver à 10:20"},
                                                      {"22", "Dernier quartier à 23:18"},
                                                      {"25", "Noël"},
                                                      {"30", "Nouvelle lune à 23:26"}}));
    // A holiday and a phase on one day, both said.
    month->setCurrentPage(2026, 5);
    const auto may = DescribedDays(month);
    EXPECT_NE(std::find(may.begin(), may.end(), Day{"1", "Fête du travail\nPleine lune à 19:23"}),
              may.end());
    const struct {
        const char* objectName;
        const char* name;
    } parts[] = {{"qt_calendar_prevmonth", "Mois précédent"},
                 {"qt_calendar_nextmonth", "Mois suivant"},
                 {"qt_calendar_yearedit", "Année"}};
    for (const auto& part : parts) {
        auto* widget = month->findChild<QWidget*>(QString::fromLatin1(part.objectName));
        ASSERT_NE(widget, nullptr) << part.objectName;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(part.name));
    }
}

// Qt's view tells which day has the focus by its place among the cells of Qt's own accessible
// table: the table a screen reader reads of a marked month has each day at that same place, and
// names the focused day as its focus.
TEST_F(MonthCalendar, EachDayIsWhereQtsOwnTableHasIt) {
    testing::ScopedTimeZone zone("Europe/Paris");
    MonthCalendarWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCalendarWidget* marked = window.months()[0];
    QCalendarWidget plain;
    plain.setLocale(marked->locale());
    plain.setFirstDayOfWeek(marked->firstDayOfWeek());
    plain.setVerticalHeaderFormat(marked->verticalHeaderFormat());
    plain.setHorizontalHeaderFormat(marked->horizontalHeaderFormat());
    plain.setSelectedDate(QDate(2026, 12, 24));
    const auto tableOf = [](QCalendarWidget* month) {
        return QAccessible::queryAccessibleInterface(
            month->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")));
    };
    QAccessibleInterface* ours = tableOf(marked);
    QAccessibleInterface* qts = tableOf(&plain);
    ASSERT_EQ(ours->childCount(), qts->childCount());
    for (int i = 0; i < qts->childCount(); ++i) {
        if (qts->child(i)->role() != QAccessible::Cell)
            continue;
        EXPECT_EQ(ours->child(i)->text(QAccessible::Name), qts->child(i)->text(QAccessible::Name))
            << i;
    }

    auto* view = marked->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right); // from today, the 13th, to the 14th
    QAccessibleInterface* focused = ours->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("14"));
    EXPECT_TRUE(focused->state().focused);
}

// The options give another region or place while the window is open: the months on show
// are marked again.
TEST_F(MonthCalendar, AnotherPlaceMarksTheOpenMonthsAgain) {
    testing::ScopedTimeZone zone("Europe/Paris");
    MonthCalendarWindow* window = MonthCalendarWindow::showFor(nullptr, Region::Metropole);
    window->resize(1366, 730); // December 2026 to November 2027
    QCalendarWidget* december = window->months()[0];
    QCalendarWidget* march = window->months()[3];
    EXPECT_EQ(december->dateTextFormat(QDate(2026, 12, 26)).toolTip(), "");
    EXPECT_EQ(march->dateTextFormat(QDate(2027, 3, 26)).toolTip(), "");
    EXPECT_EQ(december->dateTextFormat(QDate(2026, 12, 21)).toolTip(), "Solstice d'hiver à 21:50");

    window->setPlace(Region::AlsaceMoselle, Place{-20.8821L, 55.4504L});
    EXPECT_EQ(december->dateTextFormat(QDate(2026, 12, 26)).toolTip(), "Saint-Étienne");
    EXPECT_TRUE(IsRed(december->dateTextFormat(QDate(2026, 12, 26)).foreground().color()));
    EXPECT_EQ(march->dateTextFormat(QDate(2027, 3, 26)).toolTip(), "Vendredi saint");
    EXPECT_EQ(december->dateTextFormat(QDate(2026, 12, 21)).toolTip(), "Solstice d'été à 21:50");
    // Today stays bold.
    EXPECT_EQ(december->dateTextFormat(QDate(2026, 12, 13)).fontWeight(), QFont::Bold);

    // The menu entry gives the place again, as the preferences have it.
    MonthCalendarWindow::showFor(nullptr, Region::Metropole, almanix::testing::kParis);
    EXPECT_EQ(window->months()[0]->dateTextFormat(QDate(2026, 12, 26)).toolTip(), "");
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A new time zone moves each event to its day there, and a new day moves today's bold mark.
TEST_F(MonthCalendar, ANewZoneOrDayMarksTheOpenMonthsAgain) {
    std::optional<testing::ScopedTimeZone> zone(std::in_place, "Europe/Paris");
    MonthCalendarWindow* window = MonthCalendarWindow::showFor(nullptr);
    QCalendarWidget* month = window->months()[0];
    EXPECT_EQ(month->dateTextFormat(QDate(2026, 12, 13)).fontWeight(), QFont::Bold);
    clock.set(QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
    window->onTimeChanged();
    EXPECT_EQ(month->dateTextFormat(QDate(2026, 12, 13)).fontWeight(), QFont::Normal);
    EXPECT_EQ(month->dateTextFormat(QDate(2026, 12, 14)).fontWeight(), QFont::Bold);

    month->setCurrentPage(2026, 6);
    // Full moon 2026-06-29 23:56:33 UT: the 30th in Paris, the 29th in New York.
    EXPECT_EQ(month->dateTextFormat(QDate(2026, 6, 30)).toolTip(), "Pleine lune à 01:56");
    zone.reset();
    zone.emplace("America/New_York");
    window->onTimeChanged();
    EXPECT_EQ(month->dateTextFormat(QDate(2026, 6, 30)).toolTip(), "");
    EXPECT_EQ(month->dateTextFormat(QDate(2026, 6, 29)).toolTip(), "Pleine lune à 19:56");
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// At its opening size: the month and the whole advice of the status line show, nothing overlaps.
TEST_F(MonthCalendar, OpensWithEveryTextWhole) {
    MonthCalendarWindow& window = *MonthCalendarWindow::showFor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GE(window.width(), 201);
    EXPECT_GE(window.height(), 195);
    EXPECT_EQ(window.months().size(), 1);
    EXPECT_EQ(testing::TextsThatDoNotFit(&window), QStringList());
    EXPECT_EQ(testing::OverlappingWidgets(&window), QStringList());
    auto* status = window.findChild<QStatusBar*>(QStringLiteral("statusBar"));
    ASSERT_NE(status, nullptr);
    const auto* advice = status->findChild<QLabel*>();
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(advice->text(), QStringLiteral("Agrandir la fenêtre pour le planning annuel"));
    EXPECT_LE(advice->fontMetrics().horizontalAdvance(advice->text()),
              advice->contentsRect().width());
    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The name-day field: a first name, Enter, and its next day is selected and on show; Enter
// again, the day after that; a name on no day says so under the field, with the near names.
TEST_F(MonthCalendar, NameDayFieldFindsAndStepsThroughTheDays) {
    MonthCalendarWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("nameDaySearchField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Fête de…"));
    EXPECT_EQ(field->accessibleName(), QStringLiteral("Rechercher la fête d’un prénom"));
    ASSERT_NE(field->completer(), nullptr);
    EXPECT_EQ(field->completer()->caseSensitivity(), Qt::CaseInsensitive);
    EXPECT_EQ(window.selectedDate(), QDate(2026, 12, 13));
    const auto expectShown = [&window](QDate day) {
        EXPECT_EQ(window.selectedDate(), day);
        QCalendarWidget* month = window.months()[0];
        EXPECT_EQ(month->selectedDate(), day);
        EXPECT_EQ(month->yearShown(), day.year());
        EXPECT_EQ(month->monthShown(), day.month());
    };
    const auto search = [field](const QString& text) {
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
        field->completer()->popup()->hide(); // typed, not chosen
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    };

    // Accents, case and hyphens aside; on from the selected day, into the next year.
    search(QStringLiteral("jean baptiste"));
    expectShown(QDate(2027, 4, 7));
    EXPECT_EQ(window.nameDayMessage(), QString());
    const auto enter = [field] {
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    enter();
    expectShown(QDate(2027, 6, 24));
    enter();
    expectShown(QDate(2028, 4, 7));

    // The selected day itself when it is the name's, then the next one.
    window.goToToday();
    search(QStringLiteral("LUCIE"));
    expectShown(QDate(2026, 12, 13));
    enter();
    expectShown(QDate(2027, 12, 13));

    // 29 February waits for a leap year.
    search(QStringLiteral("auguste"));
    expectShown(QDate(2028, 2, 29));

    // A name on no day: a line in the window, the field as typed, the day kept.
    search(QStringLiteral("Lucy"));
    EXPECT_EQ(window.nameDayMessage(),
              QStringLiteral("Aucune fête pour « Lucy » ; prénoms proches : Luc, Luce"));
    EXPECT_EQ(field->text(), QStringLiteral("Lucy"));
    expectShown(QDate(2028, 2, 29));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    auto* message = window.findChild<QLabel*>(QStringLiteral("nameDayMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->palette().color(message->foregroundRole()),
              window.palette().color(QPalette::WindowText));
    EXPECT_EQ(testing::TextsThatDoNotFit(&window), QStringList());
    EXPECT_EQ(testing::OverlappingWidgets(&window), QStringList());
    search(QStringLiteral("Xyzzy"));
    EXPECT_EQ(window.nameDayMessage(),
              QStringLiteral("Aucune fête pour « Xyzzy » ; aucun prénom proche"));
    // Typing again takes the line away.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(window.nameDayMessage(), QString());
    EXPECT_FALSE(message->isVisible());
}

// A completion chosen with the keyboard searches once: its Enter is not a second search.
TEST_F(MonthCalendar, NameDayCompletionChosenFindsTheDayOnce) {
    MonthCalendarWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("nameDaySearchField"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // Accents aside: "aurel" offers Aurélie and Aurélien.
    QTest::keyClicks(field, QStringLiteral("aurel"));
    QAbstractItemView* popup = field->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    QStringList offered;
    for (int row = 0; row < field->completer()->completionModel()->rowCount(); ++row)
        offered << field->completer()->completionModel()->index(row, 0).data().toString();
    EXPECT_EQ(offered, (QStringList{"Aurélie", "Aurélien"}));
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(field->text(), QStringLiteral("Aurélie"));
    EXPECT_EQ(window.selectedDate(), QDate(2027, 10, 15));
    // Chosen another way (the mouse): the same search.
    field->clear();
    Q_EMIT field->completer()->activated(QStringLiteral("Aurélien"));
    QCoreApplication::processEvents();
    EXPECT_EQ(field->text(), QStringLiteral("Aurélien"));
    EXPECT_EQ(window.selectedDate(), QDate(2028, 6, 16));
}

// Escape in the list of completions closes the list, not the window.
TEST_F(MonthCalendar, EscapeInTheCompletionsClosesOnlyThem) {
    QPointer<MonthCalendarWindow> window = MonthCalendarWindow::showFor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* field = window->findChild<QLineEdit*>(QStringLiteral("nameDaySearchField"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Jea"));
    QAbstractItemView* popup = field->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("Jea"));
    // Then Escape closes the window, as in the program's other windows.
    QTest::keyClick(field, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// On the smallest screen the program supports, the window with its field and a message still
// fits, a whole year on show.
TEST_F(MonthCalendar, FieldAndMessageFitTheSmallestScreen) {
    MonthCalendarWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_LE(window.minimumSize().width(), 1024);
    EXPECT_LE(window.minimumSize().height(), 768);
    window.resize(1024, 700);
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("nameDaySearchField"));
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("Lucy"));
    window.findNameDay();
    EXPECT_FALSE(window.nameDayMessage().isEmpty());
    EXPECT_LE(window.width(), 1024);
    EXPECT_LE(window.height(), 768);
    EXPECT_GE(window.months().size(), 1);
    for (QCalendarWidget* month : window.months()) {
        EXPECT_GE(month->height(), month->minimumSizeHint().height());
        EXPECT_GE(month->width(), month->minimumSizeHint().width());
    }
    EXPECT_EQ(testing::TextsThatDoNotFit(&window), QStringList());
    // At its smallest, the window grows to hold the message.
    window.resize(window.minimumSize());
    field->setText(QStringLiteral("Lucy"));
    window.findNameDay();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.months().size(), 1);
    EXPECT_GE(window.months()[0]->height(), window.months()[0]->minimumSizeHint().height());
    EXPECT_EQ(testing::TextsThatDoNotFit(&window), QStringList());
    EXPECT_EQ(testing::OverlappingWidgets(&window), QStringList());
}

} // namespace
} // namespace almanix
