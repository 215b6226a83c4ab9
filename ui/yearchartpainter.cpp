// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/yearchartpainter.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "ui/chartscale.h"
#include "ui/frenchlocale.h"

namespace almanix::ui {
namespace {

constexpr int kHourStep = 3;
constexpr int kMonths = 12;
constexpr double kColumnOverlap = 0.5;

QString Tr(const char* text) {
    return QCoreApplication::translate("YearChart", text);
}

// The stretches of a local day in which the sun stands above one altitude.
void FillAbove(QPainter& painter, const YearChartAxes& axes, int day, const SunAbove& above,
               const QColor& colour) {
    const auto fill = [&](double from, double to) {
        painter.fillRect(
            QRectF(QPointF(axes.x(day), axes.y(from)), QPointF(axes.x(day + 1), axes.y(to))),
            colour);
    };
    const double end = kMinutesPerDay;
    if (above.rises && above.sets) {
        const auto rises = static_cast<double>(*above.rises);
        const auto sets = static_cast<double>(*above.sets);
        if (rises <= sets) {
            fill(rises, sets);
        } else {
            fill(0, sets);
            fill(rises, end);
        }
    } else if (above.rises) {
        fill(static_cast<double>(*above.rises), end);
    } else if (above.sets) {
        fill(0, static_cast<double>(*above.sets));
    } else if (above.allDay) {
        fill(0, end);
    }
}

// One event's times through the year, broken where a day has none and where the clocks
// change: the jump shows.
void PaintTimes(QPainter& painter, const YearChartAxes& axes, const YearChart& chart,
                std::optional<Extended> SunAbove::*edge, const QPen& pen) {
    BrokenCurve curve(painter, pen);
    for (std::size_t i = 0; i < chart.days.size(); ++i) {
        const YearChartDay& d = chart.days[i];
        const std::optional<Extended>& minute = d.above[3].*edge;
        if (!minute || (i > 0 && chart.days[i - 1].utOffsetMinutes != d.utOffsetMinutes))
            curve.breakHere();
        if (minute)
            curve.add(QPointF(axes.x(static_cast<double>(i) + 0.5),
                              axes.y(static_cast<double>(*minute))));
    }
}

// A day's line across the plot; its label is left to the caller.
double PaintDayLine(QPainter& painter, const YearChartAxes& axes, int day, const QPen& pen) {
    const double x = axes.x(day + 0.5);
    painter.setPen(pen);
    painter.drawLine(QPointF(x, axes.plot().top()), QPointF(x, axes.plot().bottom()));
    return x;
}

} // namespace

std::optional<int> YearChartAxes::dayAt(double x) const {
    if (x < m_plot.left() || x >= m_plot.right())
        return std::nullopt;
    return static_cast<int>(std::floor((x - m_plot.left()) * m_days / m_plot.width()));
}

YearChartAxes YearChartAxesIn(const QRectF& area, const QFontMetricsF& metrics, bool titled,
                              int days) {
    return YearChartAxes(PlotIn(area, metrics, QStringLiteral("24 h"), titled), days);
}

QSizeF YearChartMinimumSize(const QFontMetricsF& metrics) {
    // The months' initials at the least.
    return MinimumChartSize(metrics, QStringLiteral("24 h"), QStringLiteral("M"), kMonths,
                            24 / kHourStep + 1);
}

void PaintYearChart(QPainter& painter, const QRectF& area, const YearChartScene& scene,
                    const ChartColours& colours) {
    const YearChart& chart = *scene.chart;
    const int days = static_cast<int>(chart.days.size());
    const QFontMetricsF metrics(painter.font());
    const YearChartAxes axes = YearChartAxesIn(area, metrics, !scene.title.isEmpty(), days);
    const QRectF plot = axes.plot();
    painter.save();
    painter.fillRect(area, colours.base);
    PaintTitle(painter, area, scene.title, colours);

    // Each day a column: the night, then the sun above each twilight's altitude and the horizon,
    // one altitude at a time so that a column's overlap on the next is of the same light.
    painter.fillRect(plot, colours.light[static_cast<std::size_t>(SkyLight::Night)]);
    for (std::size_t level = 0; level < kRisingLights.size(); ++level)
        for (int day = 0; day < days; ++day)
            FillAbove(painter, axes, day, chart.days[static_cast<std::size_t>(day)].above[level],
                      colours.light[static_cast<std::size_t>(kRisingLights[level])]);

    // The scales: an hour line every three hours, a month's first day.
    for (int hour = 0; hour <= 24; hour += kHourStep) {
        const double y = axes.y(hour * 60.0);
        painter.setPen(QPen(colours.grid, 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        PaintLeftLabel(painter, plot.left(), y, QStringLiteral("%1 h").arg(hour), colours);
    }
    // The months' short names where they fit, their initials where they do not.
    const QLocale french = FrenchLocale();
    const QLocale::FormatType monthFormat =
        plot.width() / kMonths > metrics.horizontalAdvance(QStringLiteral("sept.")) * 1.2
            ? QLocale::ShortFormat
            : QLocale::NarrowFormat;
    for (int day = 0, month = 1; day < days; ++day) {
        const CalendarDate& date = chart.days[static_cast<std::size_t>(day)].date;
        if (date.day != 1)
            continue;
        const double x = axes.x(day);
        painter.setPen(QPen(colours.grid, 0));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const double next = axes.x(std::min(days, day + 30));
        PaintBottomLabel(painter, (x + next) / 2, plot.bottom(),
                         french.monthName(month++, monthFormat), colours);
    }
    painter.setPen(QPen(colours.text, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    painter.setRenderHint(QPainter::Antialiasing);
    PaintTimes(painter, axes, chart, &SunAbove::rises, QPen(colours.sun, 2));
    PaintTimes(painter, axes, chart, &SunAbove::sets, QPen(colours.sun, 2));

    // Today's label before the solstices' where they would overlap.
    std::vector<std::pair<double, QString>> labels;
    if (scene.today && *scene.today >= 0 && *scene.today < days)
        labels.emplace_back(PaintDayLine(painter, axes, *scene.today, QPen(colours.now, 2)),
                            Tr("aujourd'hui"));
    const QPen solstice(colours.text, 1, Qt::DashLine);
    for (const int day : {chart.juneSolstice, chart.decemberSolstice})
        labels.emplace_back(PaintDayLine(painter, axes, day, solstice), Tr("solstice"));
    PaintTopLabels(painter, plot.top(), labels, colours);
    painter.restore();
}

} // namespace almanix::ui
