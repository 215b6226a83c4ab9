// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The month calendar window: as many consecutive months as the window can hold, the public
// holidays of the user's region in red, the principal moon phases and the equinoxes and
// solstices marked, each named with its local time in the day's tooltip. Above them, a field
// finds the name day of a first name.

#include <QColor>
#include <QDate>
#include <QList>
#include <QWidget>

#include "almanac/regions.h"
#include "almanac/seasonnames.h"
#include "tools/calendarmarks.h"

class QCalendarWidget;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStatusBar;

namespace almanix {

class MonthCalendarWindow : public QWidget {
    Q_OBJECT
public:
    explicit MonthCalendarWindow(QWidget* owner = nullptr);

    // The "&Calendrier" menu entry: creates the window if it isn't open, marks the holidays of
    // `region` and names the seasons and the eclipses of the sun for `place`, brings it back to
    // today's month, then shows and raises it.
    static MonthCalendarWindow* showFor(QWidget* owner = nullptr, Region region = DefaultRegion,
                                        const std::optional<Place>& place = std::nullopt);
    // The open calendar, or null.
    static MonthCalendarWindow* instance();

    // Shows today's month (today from the program's clock) first and selects today.
    void goToToday();

    // Marks the months on show again for another region or place (the options changed).
    void setPlace(Region region, const std::optional<Place>& place);
    // The clock or the time zone changed: the same months marked again, each event on its day
    // of the new zone, and today's day bold.
    void onTimeChanged();
    // What a day shows besides its number, and its tooltip: the holidays' names, then
    // "Pleine lune à 21:42", "Solstice d'hiver à 16:03" (empty for a plain day).
    DayMarks marksOf(QDate day);
    static QString toolTipOf(const DayMarks& marks);

    // The months on show, in order, and the first of them.
    const QList<QCalendarWidget*>& months() const { return m_months; }
    QDate firstMonth() const { return m_first; }

    // How many months a client area of that size holds (1 to 12), and in how many columns.
    struct Grid {
        int columns;
        int rows;
        int count() const { return columns * rows; }
    };
    Grid gridFor(QSize client) const;

    // The selected day (one for the whole grid).
    QDate selectedDate() const { return m_selected; }
    // What the name-day field does on Enter, or when a completion is chosen: the next day on or
    // after the selected one (after it when that day was the field's last find for the same
    // name) whose list holds the name typed, wrapping into the following years, selected and
    // on show; for a name on no day, a line under the field with the near names.
    void findNameDay();
    // That line, empty when none is shown.
    QString nameDayMessage() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    void showFrom(QDate first);
    // One month's page turned to `shown` (by its arrows, its menus, the keyboard or a click
    // on a neighbouring day).
    void onPageTurned(QCalendarWidget* month, QDate shown);
    // The pages shown again once the month that turned is done: a month moved by the grid
    // while it turns forgets its current day, which its menus and year field start from.
    void showAgainLater();
    void select(QDate date);
    void markDays(QCalendarWidget* month, QDate shown);
    // The neighbouring months' days in maroon, readable on the window's palette as it is now.
    void colourNeighbourDays(QCalendarWidget* month) const;
    QCalendarWidget* newMonth();
    // The height of what is not the months (the name-day field and its line, the status bar)
    // in a window of that width.
    int chromeHeight(int width) const;
    void updateMinimumSize();
    void showNameDayMessage(const QString& text);
    // findNameDay once the events at hand are done: Enter and a completion chosen with it
    // make one search.
    void findNameDayLater();

    QWidget* m_search; // the name-day field and its line
    QLineEdit* m_nameDayField;
    QLabel* m_nameDayMessage;
    QWidget* m_grid; // the months
    QGridLayout* m_gridLayout;
    QStatusBar* m_statusBar;
    QList<QCalendarWidget*> m_months;
    QDate m_first;
    QDate m_selected;
    QSize m_monthSize;
    CalendarMarks m_marks;
    // The red Qt's calendar gives weekends, which the holidays take instead.
    QColor m_holidayHue;
    bool m_shifting = false;
    bool m_showAgainPending = false;
    // The name and the day the field last found, to step from that day to the next.
    QString m_lastNameDay;
    QDate m_lastNameDayFound;
    bool m_nameDaySearchQueued = false;
};

} // namespace almanix
