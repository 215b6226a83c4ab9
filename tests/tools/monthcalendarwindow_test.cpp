#include "tools/monthcalendarwindow.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTextCharFormat>
#include <gtest/gtest.h>
#include <memory>

#include "platform/clock.h"
#include "support/fixedclock.h"
#include "support/widgetchecks.h"

namespace almanix {
namespace {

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
    for (const Case c : {Case{QSize(1920, 1040), 4}, Case{QSize(1366, 730), 4},
                         Case{QSize(800, 1900), 2}, Case{QSize(3000, 300), 12}}) {
        const MonthCalendarWindow::Grid grid = window.gridFor(c.client);
        EXPECT_EQ(grid.count(), 12);
        EXPECT_EQ(grid.columns, c.columns) << c.client.width() << "x" << c.client.height();
    }
}

TEST_F(MonthCalendar, DressedInTheProgramsWay) {
    MonthCalendarWindow window;
    EXPECT_EQ(window.objectName(), QStringLiteral("Tcalend"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Calendrier"));
    auto* status = window.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->height(), 25);
    window.show();
    window.resize(1920, 1040);
    QCalendarWidget* january = window.months()[1];
    EXPECT_EQ(january->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(january->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    // Neighbouring months' days in maroon, public holidays in red, plain weekends.
    EXPECT_EQ(january->palette().color(QPalette::Disabled, QPalette::Text), QColor(128, 0, 0));
    EXPECT_EQ(january->dateTextFormat(QDate(2027, 1, 1)).foreground().color(), QColor(Qt::red));
    QCalendarWidget* may = window.months()[5];
    for (const QDate holiday : {QDate(2027, 5, 1), QDate(2027, 5, 6), QDate(2027, 5, 8),
                                QDate(2027, 5, 16), QDate(2027, 5, 17)})
        EXPECT_EQ(may->dateTextFormat(holiday).foreground().color(), QColor(Qt::red))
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

// At its opening size: the month and the whole advice of the status line show, nothing overlaps.
TEST_F(MonthCalendar, OpensWithEveryTextWhole) {
    MonthCalendarWindow& window = *MonthCalendarWindow::showFor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GE(window.width(), 201);
    EXPECT_GE(window.height(), 195);
    EXPECT_EQ(window.months().size(), 1);
    EXPECT_EQ(testing::TextsThatDoNotFit(&window), QStringList());
    EXPECT_EQ(testing::OverlappingWidgets(&window), QStringList());
    auto* status = window.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    ASSERT_NE(status, nullptr);
    const auto* advice = status->findChild<QLabel*>();
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(advice->text(), QStringLiteral("Agrandir la fenêtre pour le planning annuel"));
    EXPECT_LE(advice->fontMetrics().horizontalAdvance(advice->text()),
              advice->contentsRect().width());
    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace almanix
