// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/daychartpainter.h"

#include <QPainter>
#include <QPolygonF>

#include "astro/riseset.h"
#include "ui/chartscale.h"

namespace almanix::ui {
namespace {

constexpr int kHourStep = 3;
constexpr int kDegreeStep = 30;
// The blue and golden hours: a ribbon along the foot of the plot, this share of its height.
constexpr double kHourRibbon = 0.08;

void PaintCurve(QPainter& painter, const DayChartAxes& axes, const DayChart& chart,
                Extended SkyAltitudes::*body, const QPen& pen) {
    BrokenCurve curve(painter, pen);
    for (std::size_t i = 0; i < chart.samples.size(); ++i) {
        const DayChartSample& s = chart.samples[i];
        if (!s.shown) {
            curve.breakHere();
            continue;
        }
        // A time shown twice: the curve goes on from the later showing, a jump.
        if (i > 0 && chart.samples[i - 1].shown &&
            s.ut.Milliseconds() - chart.samples[i - 1].ut.Milliseconds() !=
                static_cast<std::int64_t>(kDayChartStepMinutes) * 60'000)
            curve.breakHere();
        curve.add(QPointF(axes.x(static_cast<double>(i) * kDayChartStepMinutes),
                          axes.y(static_cast<double>(s.altitudes.*body))));
    }
}

} // namespace

double HorizonAltitude() {
    return static_cast<double>(SunriseAltitude);
}

DayChartAxes DayChartAxesIn(const QRectF& area, const QFontMetricsF& metrics, bool titled) {
    return DayChartAxes(PlotIn(area, metrics, QStringLiteral("\u221290°"), titled));
}

QSizeF DayChartMinimumSize(const QFontMetricsF& metrics) {
    // Every three hours a time, every thirty degrees an altitude.
    return MinimumChartSize(metrics, QStringLiteral("\u221290°"), QStringLiteral("24 h"),
                            24 / kHourStep, 7);
}

void PaintDayChart(QPainter& painter, const QRectF& area, const DayChartScene& scene,
                   const ChartColours& colours) {
    const DayChart& chart = *scene.chart;
    const QFontMetricsF metrics(painter.font());
    const DayChartAxes axes = DayChartAxesIn(area, metrics, !scene.title.isEmpty());
    const QRectF plot = axes.plot();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, colours.base);
    PaintTitle(painter, area, scene.title, colours);

    // The light of the sky, then the blue and golden hours along the foot.
    for (const DayStretch<SkyLight>& s : chart.light)
        painter.fillRect(QRectF(QPointF(axes.x(static_cast<double>(s.from)), plot.top()),
                                QPointF(axes.x(static_cast<double>(s.to)), plot.bottom())),
                         colours.light[static_cast<std::size_t>(s.kind)]);
    const double ribbonTop = plot.bottom() - plot.height() * kHourRibbon;
    for (const DayStretch<LightHour>& s : chart.hours)
        painter.fillRect(QRectF(QPointF(axes.x(static_cast<double>(s.from)), ribbonTop),
                                QPointF(axes.x(static_cast<double>(s.to)), plot.bottom())),
                         colours.hours[static_cast<std::size_t>(s.kind)]);

    // The scales.
    for (int hour = 0; hour <= 24; hour += kHourStep) {
        const double x = axes.x(hour * 60.0);
        painter.setPen(QPen(colours.grid, 0));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        PaintBottomLabel(painter, x, plot.bottom(), QStringLiteral("%1 h").arg(hour), colours);
    }
    for (int degrees = -90; degrees <= 90; degrees += kDegreeStep) {
        const double y = axes.y(degrees);
        painter.setPen(QPen(colours.grid, 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        PaintLeftLabel(painter, plot.left(), y,
                       (degrees < 0 ? QStringLiteral("\u2212") : QString()) +
                           QString::number(std::abs(degrees)) + QStringLiteral("°"),
                       colours);
    }
    painter.setPen(QPen(colours.text, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    // The horizon, then the moon under the sun.
    painter.setPen(QPen(colours.text, 1.5));
    const double horizon = axes.y(HorizonAltitude());
    painter.drawPolyline(QPolygonF{QPointF(plot.left(), horizon), QPointF(plot.right(), horizon)});
    PaintCurve(painter, axes, chart, &SkyAltitudes::moon, QPen(colours.moon, 1.5, Qt::DashLine));
    PaintCurve(painter, axes, chart, &SkyAltitudes::sun, QPen(colours.sun, 2.5));

    // Sunrise, solar noon and sunset: a dotted line across the plot and the time above it, solar
    // noon's first where they would overlap.
    std::vector<std::pair<double, QString>> labels;
    for (const DayChartMark& mark : chart.marks) {
        const double x = axes.x(static_cast<double>(mark.minute));
        painter.setPen(QPen(colours.sun, 1, Qt::DotLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const auto label = std::pair{x, ClockText(static_cast<double>(mark.minute))};
        if (mark.kind == SunMark::SolarNoon)
            labels.insert(labels.begin(), label);
        else
            labels.push_back(label);
    }
    PaintTopLabels(painter, plot.top(), labels, colours);

    if (scene.nowMinute) {
        const double x = axes.x(*scene.nowMinute);
        painter.setPen(QPen(colours.now, 2));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    painter.restore();
}

} // namespace almanix::ui
