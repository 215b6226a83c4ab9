#pragma once

// The month calendar window: as many consecutive months as the window can hold.

#include <QDate>
#include <QList>
#include <QWidget>

class QCalendarWidget;
class QGridLayout;
class QStatusBar;

namespace almanix {

class Tcalend : public QWidget {
    Q_OBJECT
public:
    explicit Tcalend(QWidget* owner = nullptr);

    // Shows today's month (today from the program's clock) first and selects today.
    void GoToday();

    // The months on show, in order, and the first of them.
    const QList<QCalendarWidget*>& months() const { return months_; }
    QDate firstMonth() const { return first_; }

    // How many months a client area of that size holds (1 to 12), and in how many columns.
    struct Grid {
        int columns;
        int rows;
        int count() const { return columns * rows; }
    };
    Grid GridFor(QSize client) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Relayout();
    void ShowFrom(QDate first);
    // One month's page turned to `shown` (by its arrows, its menus, the keyboard or a click
    // on a neighbouring day).
    void Turned(QCalendarWidget* month, QDate shown);
    void Select(QDate date);
    void Decorate(QCalendarWidget* month, QDate shown);
    QCalendarWidget* NewMonth();
    void FormShow();

    QWidget* grid_;
    QGridLayout* layout_;
    QStatusBar* StatusBar1;
    QList<QCalendarWidget*> months_;
    QDate first_;
    QDate selected_;
    QSize monthSize_;
    bool shifting_ = false;
};

// The "&Calendrier" menu entry: creates the window if it isn't open, brings it back to today's
// month, then shows and raises it. Returns the window.
Tcalend* ShowCalendar(QWidget* owner = nullptr);

// The open calendar, or null.
Tcalend* CalendarInstance();

} // namespace almanix
