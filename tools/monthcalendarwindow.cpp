// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/monthcalendarwindow.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCompleter>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "almanac/namedaysearch.h"
#include "almanac/textfold.h"
#include "platform/clock.h"
#include "platform/qtdates.h"
#include "platform/quotedtext.h"
#include "platform/stdstring.h"
#include "platform/systemzone.h"
#include "tools/fonts.h"
#include "tools/markedmonth.h"
#include "tools/namedaycompleter.h"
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
const QDate kFirstDate = ToQDate(FirstWholeGregorianYearDay);
const QDate kLastDay = ToQDate(LastSupportedDay);
const QDate kLastMonth(kLastDay.year(), kLastDay.month(), 1);

QDate FirstOfMonth(QDate date) {
    return QDate(date.year(), date.month(), 1);
}

QDate ToQDate(TDateTime t) {
    return FromTDateTime(t).date();
}

// The first of `days` (month and day of the year) on or after `from`: this year's, or a later
// year's (29 February waits for a leap year); invalid past the calendar's last day.
QDate NextNameDay(const std::vector<NameDayDate>& days, QDate from) {
    // Eight years hold a leap year, even across a century that has none.
    for (int year = from.year(); year <= from.year() + 8 && year <= kLastDay.year(); ++year) {
        QDate next;
        for (const NameDayDate& d : days) {
            const QDate day(year, d.month, d.day);
            if (day.isValid() && day >= from && (!next.isValid() || day < next))
                next = day;
        }
        if (next.isValid())
            return next <= kLastDay ? next : QDate();
    }
    return {};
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

    // The name-day search: a field with the names of the table to complete, and under it, when
    // a name is on no day, a line with the near ones.
    m_search = new QWidget(this);
    m_search->setObjectName(QStringLiteral("nameDaySearch"));
    auto* search = new QVBoxLayout(m_search);
    search->setContentsMargins(0, 0, 0, 0);
    search->setSpacing(0);
    m_nameDayField = new QLineEdit(m_search);
    m_nameDayField->setObjectName(QStringLiteral("nameDaySearchField"));
    m_nameDayField->setPlaceholderText(tr("Fête de…"));
    m_nameDayField->setAccessibleName(tr("Rechercher la fête d’un prénom"));
    m_nameDayField->setToolTip(
        tr("Un prénom, puis Entrée : le prochain jour où on le fête ; Entrée encore : le suivant"));
    auto* completer = new NameDayCompleter(NameDayCompleter::Field::OneName, m_nameDayField);
    m_nameDayField->setCompleter(completer);
    search->addWidget(m_nameDayField);
    m_nameDayMessage = new QLabel(m_search);
    m_nameDayMessage->setObjectName(QStringLiteral("nameDayMessage"));
    m_nameDayMessage->setWordWrap(true);
    m_nameDayMessage->setTextFormat(Qt::PlainText);
    m_nameDayMessage->hide();
    search->addWidget(m_nameDayMessage);
    column->addWidget(m_search);
    // A completion chosen with Enter also ends in the field's Enter: one search, once both are
    // in, for the name that the field then holds.
    connect(m_nameDayField, &QLineEdit::returnPressed, this, [this] { findNameDayLater(); });
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& chosen) {
                m_nameDayField->setText(chosen);
                findNameDayLater();
            });
    // Escape in the list of completions closes the list, not the window.
    m_nameDayField->installEventFilter(this);
    connect(m_nameDayField, &QLineEdit::textEdited, this, [this] { showNameDayMessage({}); });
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

    updateMinimumSize();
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
    // Weekends look like other days: their red is kept for the holidays.
    m_holidayHue = month->weekdayTextFormat(Qt::Sunday).foreground().color();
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

// The calendar draws the neighbouring months' days in its disabled text colour: a darker red
// than the holidays', made readable on the palette's base (ui/tint.h).
void MonthCalendarWindow::colourNeighbourDays(QCalendarWidget* month) const {
    QPalette own = month->palette();
    own.setColor(QPalette::Disabled, QPalette::Text,
                 ui::TextInkOf(palette(), m_holidayHue.darker(200)));
    month->setPalette(own);
}

MonthCalendarWindow::Grid MonthCalendarWindow::gridFor(QSize client) const {
    const QSize cell = m_monthSize + QSize(kSpacing, kSpacing);
    const int width = client.width() + kSpacing;
    const int height = client.height() - chromeHeight(client.width()) + kSpacing;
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

int MonthCalendarWindow::chromeHeight(int width) const {
    const int search = m_search->hasHeightForWidth() ? m_search->heightForWidth(width)
                                                     : m_search->sizeHint().height();
    return kStatusHeight + std::max(search, m_search->minimumSizeHint().height());
}

void MonthCalendarWindow::updateMinimumSize() {
    setMinimumSize(m_monthSize.width(), m_monthSize.height() + chromeHeight(m_monthSize.width()));
}

void MonthCalendarWindow::showNameDayMessage(const QString& text) {
    if (text == m_nameDayMessage->text() && text.isEmpty() == m_nameDayMessage->isHidden())
        return;
    m_nameDayMessage->setText(text);
    m_nameDayMessage->setVisible(!text.isEmpty());
    m_nameDayMessage->setToolTip(text);
    updateMinimumSize(); // may grow the window, which lays it out again
    relayout();
}

void MonthCalendarWindow::findNameDayLater() {
    if (m_nameDaySearchQueued)
        return;
    m_nameDaySearchQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_nameDaySearchQueued = false;
            findNameDay();
        },
        Qt::QueuedConnection);
}

bool MonthCalendarWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_nameDayField && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        m_nameDayField->completer()->popup()->isVisible()) {
        event->accept(); // a key for the list, not a shortcut of the window
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString MonthCalendarWindow::nameDayMessage() const {
    return m_nameDayMessage->isHidden() ? QString() : m_nameDayMessage->text();
}

void MonthCalendarWindow::findNameDay() {
    const QString typed = m_nameDayField->text();
    if (FoldForSearch(typed.toStdString()).empty()) {
        showNameDayMessage({});
        return;
    }
    const NameDayMatch match = FindNameDay(typed.toStdString());
    if (match.name.empty()) {
        QStringList near;
        for (const std::string& name : match.nearNames)
            near << platform::ToQString(name);
        m_lastNameDay.clear();
        showNameDayMessage(
            near.isEmpty()
                ? tr("Aucune fête pour %1 ; aucun prénom proche").arg(platform::Quoted(typed))
                : tr("Aucune fête pour %1 ; prénoms proches : %2")
                      .arg(platform::Quoted(typed), near.join(QStringLiteral(", "))));
        return;
    }
    showNameDayMessage({});
    const QString name = platform::ToQString(match.name);
    QDate from = m_selected.isValid() ? m_selected : ToQDate(Date());
    if (name == m_lastNameDay && from == m_lastNameDayFound)
        from = from.addDays(1);
    const QDate next = NextNameDay(match.days, from);
    if (!next.isValid())
        return; // none before the calendar ends
    m_lastNameDay = name;
    m_lastNameDayFound = next;
    m_selected = next;
    const QDate end = m_first.addMonths(static_cast<int>(m_months.size()));
    showFrom(next >= m_first && next < end ? m_first : FirstOfMonth(next));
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
            format.setForeground(ui::TextInkOf(palette(), m_holidayHue));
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

void MonthCalendarWindow::setPlace(Region region, const std::optional<Place>& place) {
    if (region == m_marks.region() && place == m_marks.place())
        return;
    m_marks.setPlace(region, place);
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
                                                  const std::optional<Place>& place) {
    ui::DropIfLost(theInstance);
    if (!theInstance)
        theInstance = new MonthCalendarWindow(owner);
    theInstance->m_marks.setPlace(region, place);
    theInstance->goToToday();
    ui::ShowInFront(theInstance);
    return theInstance;
}

MonthCalendarWindow* MonthCalendarWindow::instance() {
    return theInstance;
}

} // namespace almanix
