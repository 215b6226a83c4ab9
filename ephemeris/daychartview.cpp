// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/daychartview.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "almanac/skywords.h"
#include "platform/clock.h"
#include "platform/qtdates.h"
#include "platform/stdstring.h"
#include "ui/daychartpainter.h"

namespace almanix {
namespace {

constexpr int kRepaintMilliseconds = 60'000;
// The chart's preferred size over its least, each way.
constexpr double kRoomier = 1.25;

} // namespace

DayChartView::DayChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dayChart"));
    setAccessibleName(tr("Graphique du jour"));
    setAccessibleDescription(
        tr("Hauteurs du soleil et de la lune de 0 h à 24 h, nuit, crépuscules, heures bleue et "
           "dorée"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_minute.setInterval(kRepaintMilliseconds);
    connect(&m_minute, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void DayChartView::showDay(const CalendarDate& date, const Place& place, const TimeZone& zone) {
    m_chart = ComputeDayChart(date, place, zone);
    m_place = place;
    m_zone = &zone;
    if (m_chart)
        m_midnight = WallTime::FromCalendar(date);
    update();
}

std::optional<double> DayChartView::nowMinute() const {
    if (!m_chart || !m_zone)
        return std::nullopt;
    const WallTime now = ToLocal(UtOf(appClock().now()), *m_zone);
    if (now.DayNumber() != m_midnight.DayNumber())
        return std::nullopt;
    return static_cast<double>(now.MillisecondOfDay()) / 60'000;
}

QString DayChartView::pointText(double minute) const {
    if (!m_chart || !m_zone)
        return {};
    const auto whole = std::llround(minute);
    const SkyAltitudes a = AltitudesAt(ToUt(m_midnight.AddSeconds(whole * 60), *m_zone), m_place);
    QString light = platform::ToQString(SkyLightWord(SkyLightAt(a.sun)));
    if (const std::optional<LightHour> hour = LightHourAt(a.sun))
        light +=
            QStringLiteral(", ") +
            platform::ToQString(hour == LightHour::Blue ? BlueHourWord : GoldenHourWord).toLower();
    return tr("%1 — Soleil %2 — Lune %3\n%4")
        .arg(ui::ClockText(static_cast<double>(whole)), ui::DegreesText(static_cast<double>(a.sun)),
             ui::DegreesText(static_cast<double>(a.moon)), light);
}

QSize DayChartView::minimumSizeHint() const {
    return ui::DayChartMinimumSize(QFontMetricsF(font())).toSize();
}

QSize DayChartView::sizeHint() const {
    return (ui::DayChartMinimumSize(QFontMetricsF(font())) * kRoomier).toSize();
}

void DayChartView::paintEvent(QPaintEvent*) {
    if (!m_chart)
        return;
    QPainter painter(this);
    ui::DayChartScene scene;
    scene.chart = &*m_chart;
    scene.nowMinute = nowMinute();
    ui::PaintDayChart(painter, rect(), scene, ui::ChartColoursOf(palette()));
}

bool DayChartView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && m_chart) {
        auto* help = static_cast<QHelpEvent*>(event);
        const ui::DayChartAxes axes = ui::DayChartAxesIn(rect(), QFontMetricsF(font()), false);
        if (axes.plot().contains(help->pos()))
            QToolTip::showText(help->globalPos(), pointText(axes.minuteAt(help->pos().x())), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void DayChartView::showEvent(QShowEvent* event) {
    m_minute.start();
    QWidget::showEvent(event);
}

void DayChartView::hideEvent(QHideEvent* event) {
    m_minute.stop();
    QWidget::hideEvent(event);
}

} // namespace almanix
