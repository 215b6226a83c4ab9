#pragma once

// The month calendar window: as many consecutive months as the window can hold.

#include <QDate>
#include <QList>
#include <QWidget>

class QCalendarWidget;
class QGridLayout;
class QStatusBar;

namespace almanix {

class MonthCalendarWindow : public QWidget {
    Q_OBJECT
public:
    explicit MonthCalendarWindow(QWidget* owner = nullptr);

    // The "&Calendrier" menu entry: creates the window if it isn't open, brings it back to
    // today's month, then shows and raises it.
    static MonthCalendarWindow* showFor(QWidget* owner = nullptr);
    // The open calendar, or null.
    static MonthCalendarWindow* instance();

    // Shows today's month (today from the program's clock) first and selects today.
    void goToToday();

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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void relayout();
    void showFrom(QDate first);
    // One month's page turned to `shown` (by its arrows, its menus, the keyboard or a click
    // on a neighbouring day).
    void onPageTurned(QCalendarWidget* month, QDate shown);
    void select(QDate date);
    void markHolidaysAndToday(QCalendarWidget* month, QDate shown);
    QCalendarWidget* newMonth();

    QWidget* m_grid; // MonthCalendar1: the months
    QGridLayout* m_gridLayout;
    QStatusBar* m_statusBar; // StatusBar1
    QList<QCalendarWidget*> m_months;
    QDate m_first;
    QDate m_selected;
    QSize m_monthSize;
    bool m_shifting = false;
};

} // namespace almanix
