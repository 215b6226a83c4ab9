// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/yearchartview.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/qtdates.h"
#include "ui/frenchlocale.h"
#include "ui/yearchartpainter.h"

namespace almanix {
namespace {

constexpr double kRoomier = 1.25;

} // namespace

YearChartView::YearChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("yearChart"));
    setAccessibleName(tr("Graphique de l'année"));
    setAccessibleDescription(
        tr("Heures du lever et du coucher du soleil et des crépuscules, jour après jour"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&m_watcher, &QFutureWatcher<std::optional<YearChart>>::finished, this,
            &YearChartView::onComputed);
}

void YearChartView::showYear(const CalendarDate& today, const Place& place, const TimeZone& zone,
                             const QString& zoneName) {
    m_wanted = Key{today.year, place, zoneName};
    m_zone = &zone;
    m_today = today;
    computeIfShown();
    update();
}

void YearChartView::computeIfShown() {
    if (!isVisible() || !m_wanted || m_computed == m_wanted || m_pending)
        return;
    m_pending = m_wanted;
    const Key key = *m_wanted;
    const TimeZone* zone = m_zone;
    m_watcher.setFuture(
        QtConcurrent::run([key, zone] { return ComputeYearChart(key.year, key.place, *zone); }));
}

void YearChartView::onComputed() {
    m_chart = m_watcher.result();
    m_computed = m_pending;
    m_pending.reset();
    update();
    // The sheet moved on meanwhile.
    computeIfShown();
}

QString YearChartView::dayText(int day) const {
    if (!m_chart || day < 0 || day >= static_cast<int>(m_chart->days.size()))
        return {};
    const YearChartDay& d = m_chart->days[static_cast<std::size_t>(day)];
    const auto time = [this](const std::optional<Extended>& minute) {
        return minute ? ui::ClockText(static_cast<double>(*minute)) : tr("aucun");
    };
    QString text = ui::FrenchLocale().toString(ToQDate(d.date), QStringLiteral("d MMMM"));
    if (d.polar == PolarDay::Day)
        return tr("%1 — jour polaire").arg(text);
    if (d.polar == PolarDay::Night)
        return tr("%1 — nuit polaire").arg(text);
    return tr("%1 — lever %2 — coucher %3")
        .arg(text, time(d.above.back().rises), time(d.above.back().sets));
}

QSize YearChartView::minimumSizeHint() const {
    return ui::YearChartMinimumSize(QFontMetricsF(font())).toSize();
}

QSize YearChartView::sizeHint() const {
    return (ui::YearChartMinimumSize(QFontMetricsF(font())) * kRoomier).toSize();
}

void YearChartView::paintEvent(QPaintEvent*) {
    if (!m_chart)
        return;
    QPainter painter(this);
    ui::YearChartScene scene;
    scene.chart = &*m_chart;
    if (m_today.year == m_chart->year)
        scene.today = static_cast<int>(WallTime::FromCalendar(m_today).DayNumber() -
                                       WallTime::FromCalendar({m_today.year, 1, 1}).DayNumber());
    ui::PaintYearChart(painter, rect(), scene, ui::ChartColoursOf(palette()));
}

bool YearChartView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && m_chart) {
        auto* help = static_cast<QHelpEvent*>(event);
        const ui::YearChartAxes axes = ui::YearChartAxesIn(rect(), QFontMetricsF(font()), false,
                                                           static_cast<int>(m_chart->days.size()));
        if (const std::optional<int> day = axes.dayAt(help->pos().x());
            day && axes.plot().contains(help->pos()))
            QToolTip::showText(help->globalPos(), dayText(*day), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void YearChartView::showEvent(QShowEvent* event) {
    computeIfShown();
    QWidget::showEvent(event);
}

} // namespace almanix
