#include "tools/calendar.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ephemeris/holidays.h"
#include "platform/clock.h"
#include "tools/fonts.h"
#include "tools/placement.h"
#include "ui/showinfront.h"

namespace almanix {
namespace {

QPointer<Tcalend> instance;

constexpr int kMaxMonths = 12;
constexpr int kSpacing = 2;
constexpr int kStatusHeight = 25;
// The opening client area: that of a 209 × 222 window with a sizeable frame and a caption.
constexpr QSize kOpeningSize(201, 195);
const QColor kTitle(0, 64, 128);
const QColor kMaroon(128, 0, 0);
const QColor kHoliday(Qt::red);
const QDate kFirstDate(1601, 1, 1);
const QDate kLastMonth(9999, 12, 1);

QDate FirstOfMonth(QDate date) {
    return QDate(date.year(), date.month(), 1);
}

QDate ToQDate(TDateTime t) {
    return FromTDateTime(t).date();
}

// The French public holidays of a year (none outside the years the computus knows).
QList<QDate> HolidaysOf(int year) {
    QList<QDate> dates;
    if (year < 1 || year > 9999)
        return dates;
    const auto y = static_cast<std::uint16_t>(year);
    for (const Holiday& feast : MovableFeasts(EasterSunday(y)))
        dates.append(ToQDate(feast.date));
    for (const Holiday& fixed : FixedHolidays(y))
        dates.append(ToQDate(fixed.date));
    return dates;
}

} // namespace

Tcalend::Tcalend(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("calend"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Calendrier"));
    setFont(ArialPixels(11));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    grid_ = new QWidget(this);
    grid_->setObjectName(QStringLiteral("MonthCalendar1"));
    layout_ = new QGridLayout(grid_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(kSpacing);
    column->addWidget(grid_, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(kStatusHeight);
    const QString advice = QStringLiteral("Agrandir la fenêtre pour le planning annuel");
    auto* panel = new QLabel(advice, StatusBar1);
    panel->setToolTip(advice); // cut short while the window is narrow
    StatusBar1->addWidget(panel, 1);
    column->addWidget(StatusBar1);

    // What one month needs, measured on a month dressed like the others.
    QCalendarWidget* probe = NewMonth();
    monthSize_ = probe->minimumSizeHint();
    delete probe;

    setMinimumSize(monthSize_.width(), monthSize_.height() + kStatusHeight);
    resize(kOpeningSize.expandedTo(minimumSize()));
    first_ = FirstOfMonth(ToQDate(Date()));
    selected_ = ToQDate(Date());
    Relayout();
}

QCalendarWidget* Tcalend::NewMonth() {
    auto* month = new QCalendarWidget(grid_);
    month->setLocale(QLocale(QLocale::French, QLocale::France));
    month->setFirstDayOfWeek(Qt::Monday);
    month->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    month->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    month->setMinimumDate(kFirstDate);
    month->setMaximumDate(QDate(9999, 12, 31));
    // Weekends look like other days: red is kept for the holidays.
    month->setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
    month->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
    // The calendar draws the neighbouring months' days in its disabled text colour.
    QPalette palette = month->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, kMaroon);
    month->setPalette(palette);
    if (auto* title = month->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette bar = title->palette();
        bar.setColor(QPalette::Highlight, kTitle);
        bar.setColor(QPalette::HighlightedText, Qt::white);
        title->setPalette(bar);
    }
    // The months turn together and share one selected day.
    connect(month, &QCalendarWidget::currentPageChanged, this, [this, month](int year, int m) {
        if (!shifting_)
            Turned(month, QDate(year, m, 1));
    });
    connect(month, &QCalendarWidget::selectionChanged, this, [this, month] {
        if (!shifting_)
            Select(month->selectedDate());
    });
    return month;
}

Tcalend::Grid Tcalend::GridFor(QSize client) const {
    const QSize cell = monthSize_ + QSize(kSpacing, kSpacing);
    const int width = client.width() + kSpacing;
    const int height = client.height() - kStatusHeight + kSpacing;
    const int fitColumns = std::max(1, width / cell.width());
    const int fitRows = std::max(1, height / cell.height());
    if (fitColumns * fitRows < kMaxMonths)
        return {fitColumns, fitRows};
    // A whole year: of the shapes that fit, the one whose months come out largest.
    Grid best{0, 0};
    double bestScale = 0;
    for (const Grid shape :
         {Grid{12, 1}, Grid{6, 2}, Grid{4, 3}, Grid{3, 4}, Grid{2, 6}, Grid{1, 12}}) {
        if (shape.columns > fitColumns || shape.rows > fitRows)
            continue;
        const double scale = std::min(double(width) / (shape.columns * cell.width()),
                                      double(height) / (shape.rows * cell.height()));
        if (scale > bestScale) {
            best = shape;
            bestScale = scale;
        }
    }
    if (best.count() == 0) // fits 12 months only in a ragged shape
        return {fitColumns, (kMaxMonths + fitColumns - 1) / fitColumns};
    return best;
}

void Tcalend::Relayout() {
    const Grid grid = GridFor(size());
    const int count = std::min(grid.count(), kMaxMonths);
    bool moved = months_.size() != count;
    while (months_.size() < count)
        months_.append(NewMonth());
    while (months_.size() > count)
        delete months_.takeLast();
    for (int i = 0; i < count; ++i) {
        const int row = i / grid.columns;
        const int column = i % grid.columns;
        int oldRow = -1, oldColumn = -1, span = 0;
        const int at = layout_->indexOf(months_[i]);
        if (at >= 0)
            layout_->getItemPosition(at, &oldRow, &oldColumn, &span, &span);
        if (oldRow != row || oldColumn != column) {
            layout_->removeWidget(months_[i]);
            layout_->addWidget(months_[i], row, column);
            moved = true;
        }
        months_[i]->show();
    }
    if (moved)
        ShowFrom(first_);
}

void Tcalend::ShowFrom(QDate first) {
    const auto count = static_cast<int>(months_.size());
    first = std::clamp(FirstOfMonth(first), kFirstDate, kLastMonth.addMonths(1 - count));
    first_ = first;
    shifting_ = true;
    for (int i = 0; i < count; ++i) {
        const QDate shown = first.addMonths(i);
        QCalendarWidget* month = months_[i];
        // Only the first month goes back and only the last goes forward.
        if (auto* back = month->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
            back->setVisible(i == 0);
        if (auto* next = month->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
            next->setVisible(i == count - 1);
        if (selected_.isValid())
            month->setSelectedDate(selected_); // also turns the page to the selected month
        month->setCurrentPage(shown.year(), shown.month());
        Decorate(month, shown);
    }
    shifting_ = false;
}

void Tcalend::Turned(QCalendarWidget* month, QDate shown) {
    const QDate picked = month->selectedDate();
    const QDate last = first_.addMonths(static_cast<int>(months_.size()));
    if (picked != selected_ && picked >= first_ && picked < last) {
        // A neighbouring day picked in one month while its own month is on show elsewhere.
        Select(picked);
        return;
    }
    selected_ = picked;
    const auto index = std::max<qsizetype>(months_.indexOf(month), 0);
    ShowFrom(shown.addMonths(-static_cast<int>(index)));
}

void Tcalend::Select(QDate date) {
    selected_ = date;
    ShowFrom(first_);
}

void Tcalend::Decorate(QCalendarWidget* month, QDate shown) {
    month->setDateTextFormat(QDate(), QTextCharFormat()); // forget the previous month's marks
    QTextCharFormat holiday;
    holiday.setForeground(kHoliday);
    for (const QDate& date : HolidaysOf(shown.year()))
        if (date.month() == shown.month())
            month->setDateTextFormat(date, holiday);
    const QDate today = ToQDate(Date());
    QTextCharFormat marked = month->dateTextFormat(today);
    marked.setFontWeight(QFont::Bold);
    month->setDateTextFormat(today, marked);
}

void Tcalend::GoToday() {
    const QDate today = ToQDate(Date());
    selected_ = today;
    ShowFrom(FirstOfMonth(today));
}

void Tcalend::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void Tcalend::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) // shown by the program, not restored by the user
        FormShow();
}

void Tcalend::FormShow() {
    PlaceBottomRight(this);
}

Tcalend* ShowCalendar(QWidget* owner) {
    if (!instance)
        instance = new Tcalend(owner);
    instance->GoToday();
    ui::ShowInFront(instance);
    return instance;
}

Tcalend* CalendarInstance() {
    return instance;
}

} // namespace almanix
