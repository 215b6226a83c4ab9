// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/monthcalendarwindow.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/clock.h"
#include "platform/qtdates.h"
#include "platform/systemzone.h"
#include "tools/fonts.h"
#include "tools/markedmonth.h"
#include "tools/placement.h"
#include "ui/closeonescape.h"
#include "ui/frenchlocale.h"
#include "ui/showinfront.h"
#include "ui/tint.h"

namespace almanix {
namespace {

QPointer<MonthCalendarWindow> theInstance;

constexpr int kMaxMonths = 12;
constexpr int kSpacing = 2;
constexpr int kStatusHeight = 25;
// The opening client area: that of a 209 × 222 window with a sizeable frame and a caption.
constexpr QSize kOpeningSize(201, 195);
// The hues of the neighbouring months' days and of the holidays, made readable on the
// palette's base (ui/tint.h).
const QColor kNeighbourHue(128, 0, 0);
const QColor kHolidayHue(Qt::red);
const QDate kFirstDate = ToQDate(FirstWholeGregorianYearDay);
const QDate kLastDay = ToQDate(LastSupportedDay);
const QDate kLastMonth(kLastDay.year(), kLastDay.month(), 1);

QDate FirstOfMonth(QDate date) {
    return QDate(date.year(), date.month(), 1);
}

QDate ToQDate(TDateTime t) {
    return FromTDateTime(t).date();
}

} // namespace

MonthCalendarWindow::MonthCalendarWindow(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint),
      m_marks(platform::SystemZone()) {
    setObjectName(QStringLiteral("monthCalendarWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::CloseOnEscape(this);
    setWindowTitle(tr("Calendrier"));
    setFont(ArialPixels(11));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_grid = new QWidget(this);
    m_grid->setObjectName(QStringLiteral("monthGrid"));
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(kSpacing);
    column->addWidget(m_grid, 1);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setFixedHeight(kStatusHeight);
    const QString advice = tr("Agrandir la fenêtre pour le planning annuel");
    auto* panel = new QLabel(advice, m_statusBar);
    panel->setToolTip(advice); // cut short if the user narrows the window
    m_statusBar->addWidget(panel, 1);
    column->addWidget(m_statusBar);

    // What one month needs, measured on a month dressed like the others.
    QCalendarWidget* probe = newMonth();
    m_monthSize = probe->minimumSizeHint();
    delete probe;

    setMinimumSize(m_monthSize.width(), m_monthSize.height() + kStatusHeight);
    // It opens wide enough for one month and the whole advice, beside the size grip that the
    // status line shows once the window is on screen.
    int statusWidth = m_statusBar->sizeHint().width();
    if (const auto* grip = m_statusBar->findChild<QSizeGrip*>())
        statusWidth += grip->sizeHint().width() + m_statusBar->layout()->spacing();
    resize(kOpeningSize.expandedTo(minimumSize()).expandedTo({statusWidth, 0}));
    m_first = FirstOfMonth(ToQDate(Date()));
    m_selected = ToQDate(Date());
    relayout();
}

QCalendarWidget* MonthCalendarWindow::newMonth() {
    auto* month = new MarkedMonth(m_marks, m_grid);
    month->setLocale(ui::FrenchLocale());
    month->setFirstDayOfWeek(Qt::Monday);
    month->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    month->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    month->setMinimumDate(kFirstDate);
    month->setMaximumDate(kLastDay);
    // Weekends look like other days: red is kept for the holidays.
    month->setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
    month->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
    colourNeighbourDays(month);
    // Qt's navigation bar names neither its arrows nor its year field.
    const struct {
        const char* name;
        QString accessibleName;
    } parts[] = {{"qt_calendar_prevmonth", tr("Mois précédent")},
                 {"qt_calendar_nextmonth", tr("Mois suivant")},
                 {"qt_calendar_monthbutton", tr("Mois")},
                 {"qt_calendar_yearbutton", tr("Année")},
                 {"qt_calendar_yearedit", tr("Année")}};
    for (const auto& part : parts)
        if (auto* widget = month->findChild<QWidget*>(QString::fromLatin1(part.name)))
            widget->setAccessibleName(part.accessibleName);
    // The months turn together and share one selected day.
    connect(month, &QCalendarWidget::currentPageChanged, this, [this, month](int year, int m) {
        if (!m_shifting)
            onPageTurned(month, QDate(year, m, 1));
    });
    connect(month, &QCalendarWidget::selectionChanged, this, [this, month] {
        if (!m_shifting)
            select(month->selectedDate());
    });
    return month;
}

// The calendar draws the neighbouring months' days in its disabled text colour.
void MonthCalendarWindow::colourNeighbourDays(QCalendarWidget* month) const {
    QPalette own = month->palette();
    own.setColor(QPalette::Disabled, QPalette::Text, ui::TextInkOf(palette(), kNeighbourHue));
    month->setPalette(own);
}

MonthCalendarWindow::Grid MonthCalendarWindow::gridFor(QSize client) const {
    const QSize cell = m_monthSize + QSize(kSpacing, kSpacing);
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

void MonthCalendarWindow::relayout() {
    const Grid grid = gridFor(size());
    const int count = std::min(grid.count(), kMaxMonths);
    bool moved = m_months.size() != count;
    while (m_months.size() < count)
        m_months.append(newMonth());
    while (m_months.size() > count)
        delete m_months.takeLast();
    for (int i = 0; i < count; ++i) {
        const int row = i / grid.columns;
        const int column = i % grid.columns;
        int oldRow = -1, oldColumn = -1, span = 0;
        const int at = m_gridLayout->indexOf(m_months[i]);
        if (at >= 0)
            m_gridLayout->getItemPosition(at, &oldRow, &oldColumn, &span, &span);
        if (oldRow != row || oldColumn != column) {
            m_gridLayout->removeWidget(m_months[i]);
            m_gridLayout->addWidget(m_months[i], row, column);
            moved = true;
        }
        m_months[i]->show();
    }
    if (moved)
        showFrom(m_first);
}

void MonthCalendarWindow::showFrom(QDate first) {
    const auto count = static_cast<int>(m_months.size());
    first = std::clamp(FirstOfMonth(first), kFirstDate, kLastMonth.addMonths(1 - count));
    m_first = first;
    m_shifting = true;
    for (int i = 0; i < count; ++i) {
        const QDate shown = first.addMonths(i);
        QCalendarWidget* month = m_months[i];
        // Only the first month goes back and only the last goes forward.
        if (auto* back = month->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
            back->setVisible(i == 0);
        if (auto* next = month->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
            next->setVisible(i == count - 1);
        if (m_selected.isValid())
            month->setSelectedDate(m_selected); // also turns the page to the selected month
        month->setCurrentPage(shown.year(), shown.month());
        markDays(month, shown);
    }
    m_shifting = false;
}

void MonthCalendarWindow::onPageTurned(QCalendarWidget* month, QDate shown) {
    if (!shown.isValid()) { // turned from a current day it had forgotten
        showFrom(m_first);
        showAgainLater();
        return;
    }
    const QDate picked = month->selectedDate();
    const QDate last = m_first.addMonths(static_cast<int>(m_months.size()));
    if (picked != m_selected && picked >= m_first && picked < last) {
        // A neighbouring day picked in one month while its own month is on show elsewhere.
        select(picked);
        return;
    }
    m_selected = picked;
    const auto index = std::max<qsizetype>(m_months.indexOf(month), 0);
    showFrom(shown.addMonths(-static_cast<int>(index)));
    if (month->yearShown() != shown.year() || month->monthShown() != shown.month())
        showAgainLater(); // the grid stopped at one end of the calendar
}

void MonthCalendarWindow::showAgainLater() {
    if (m_showAgainPending)
        return;
    m_showAgainPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_showAgainPending = false;
            showFrom(m_first);
        },
        Qt::QueuedConnection);
}

void MonthCalendarWindow::select(QDate date) {
    m_selected = date;
    showFrom(m_first);
}

// The holidays in red and every marked day with its tooltip; the moon phases and the seasons
// are drawn by the month itself (MarkedMonth).
void MonthCalendarWindow::markDays(QCalendarWidget* month, QDate shown) {
    month->setDateTextFormat(QDate(), QTextCharFormat()); // forget the previous month's marks
    m_marks.prepareMonth(shown);
    for (QDate day = shown; day.month() == shown.month(); day = day.addDays(1)) {
        const DayMarks* marks = m_marks.find(day);
        if (!marks)
            continue;
        QTextCharFormat format;
        if (!marks->holidays.isEmpty())
            format.setForeground(ui::TextInkOf(palette(), kHolidayHue));
        format.setToolTip(toolTipOf(*marks));
        month->setDateTextFormat(day, format);
    }
    const QDate today = ToQDate(Date());
    QTextCharFormat marked = month->dateTextFormat(today);
    marked.setFontWeight(QFont::Bold);
    month->setDateTextFormat(today, marked);
}

void MonthCalendarWindow::goToToday() {
    const QDate today = ToQDate(Date());
    m_selected = today;
    showFrom(FirstOfMonth(today));
}

void MonthCalendarWindow::setPlace(Region region, Hemisphere hemisphere) {
    if (region == m_marks.region() && hemisphere == m_marks.hemisphere())
        return;
    m_marks.setPlace(region, hemisphere);
    showFrom(m_first);
}

void MonthCalendarWindow::onTimeChanged() {
    m_marks.forget();
    showFrom(m_first);
}

DayMarks MonthCalendarWindow::marksOf(QDate day) {
    return m_marks.of(day);
}

QString MonthCalendarWindow::toolTipOf(const DayMarks& marks) {
    QStringList lines = marks.holidays;
    for (const DayInstant& instant : marks.instants)
        lines.append(
            tr("%1 à %2").arg(instant.name, instant.time.toString(QStringLiteral("HH:mm"))));
    return lines.join(QLatin1Char('\n'));
}

void MonthCalendarWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The months take the window's new palette after it: what is worked out from it is worked
    // out from the window's.
    if (event->type() == QEvent::PaletteChange) {
        for (QCalendarWidget* month : std::as_const(m_months))
            colourNeighbourDays(month);
        showFrom(m_first); // the holidays' red
    }
}

void MonthCalendarWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void MonthCalendarWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) // shown by the program, not restored by the user
        PlaceBottomRight(this);
}

MonthCalendarWindow* MonthCalendarWindow::showFor(QWidget* owner, Region region,
                                                  Hemisphere hemisphere) {
    ui::DropIfLost(theInstance);
    if (!theInstance)
        theInstance = new MonthCalendarWindow(owner);
    theInstance->m_marks.setPlace(region, hemisphere);
    theInstance->goToToday();
    ui::ShowInFront(theInstance);
    return theInstance;
}

MonthCalendarWindow* MonthCalendarWindow::instance() {
    return theInstance;
}

} // namespace almanix
