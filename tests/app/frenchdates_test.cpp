// SPDX-License-Identifier: GPL-3.0-or-later
// The program's dates under a session that is not French (CTest runs this program under
// LC_ALL=C and under en_US.UTF-8): the tray hint, the day sheet and the month calendar still
// write them, and their day and month names, in French.

#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <gtest/gtest.h>

#include "app/traydate.h"
#include "ephemeris/daysheetwindow.h"
#include "settings/preferences.h"
#include "support/fixedclock.h"
#include "support/testsupport.h"
#include "tools/monthcalendarwindow.h"

namespace almanix {
namespace {

class FrenchDates : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(QLocale::system().language(), QLocale::French)
            << "meant for a session in another language (LC_ALL=C, en_US.UTF-8)";
        setAppClock(&m_clock);
    }
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setAppClock(nullptr);
    }

    // Sunday 13 December 2026; Easter that year is on 5 April.
    FixedClock m_clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
};

TEST_F(FrenchDates, TheTrayHintIsTheFrenchShortDate) {
    EXPECT_EQ(TrayHint(QDate(2026, 12, 13)), "Almanix : 13/12/2026");
    EXPECT_EQ(TrayHint(QDate(2026, 4, 5)), "Almanix : 05/04/2026");
}

TEST_F(FrenchDates, TheDaySheetsCaptionDatesAndTimesAreFrench) {
    DaySheetWindow* sheet =
        DaySheetWindow::showFor(PlaceOf(kDefaultPosition), QStringLiteral("Paris"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowTitle(), QString::fromUtf8("Ephéméride : dimanche 13 décembre 2026"));
    QStringList fields;
    for (const QLineEdit* field : sheet->findChildren<QLineEdit*>())
        fields << field->text();
    EXPECT_TRUE(fields.contains("05/04/2026")) << fields.join(" | ").toStdString(); // Easter
    EXPECT_TRUE(fields.contains("25/12/2026")) << fields.join(" | ").toStdString(); // Christmas
    for (const QString& text : fields) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains("AM") || text.contains("PM") || text.contains("Apr") ||
                     text.contains("Dec") || text.contains("Sunday"));
    }
}

TEST_F(FrenchDates, TheMonthCalendarNamesMonthsAndDaysInFrench) {
    MonthCalendarWindow* window = MonthCalendarWindow::showFor();
    ASSERT_NE(window, nullptr);
    const auto months = window->findChildren<QCalendarWidget*>();
    ASSERT_FALSE(months.isEmpty());
    for (const QCalendarWidget* month : months) {
        EXPECT_EQ(month->locale().language(), QLocale::French);
        EXPECT_EQ(month->locale().territory(), QLocale::France);
        EXPECT_EQ(month->locale().dayName(7), "dimanche");
        EXPECT_EQ(month->locale().standaloneMonthName(12), QString::fromUtf8("décembre"));
    }
}

} // namespace
} // namespace almanix
