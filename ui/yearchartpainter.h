// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The year drawn with a QPainter (on a widget or into a file): day by day the light of the sky
// through the local day, the sunrise and sunset curves on the wall clock (which jump when the
// clocks change), the solstices and today.

#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <optional>

#include "almanac/yearchart.h"
#include "ui/chartcolours.h"

class QPainter;

namespace almanix::ui {

// The plot of the year chart and its scales: the days of the year across, each a column, the
// minutes of the wall clock down (00:00 at the top).
class YearChartAxes {
public:
    YearChartAxes(const QRectF& plot, int days) : m_plot(plot), m_days(days) {}

    QRectF plot() const { return m_plot; }
    // The left edge of the day's column (0 for 1 January); days is its right edge.
    double x(double day) const { return m_plot.left() + m_plot.width() * day / m_days; }
    double y(double minute) const {
        return m_plot.top() + m_plot.height() * minute / kMinutesPerDay;
    }
    // The day whose column holds x, or nothing outside the plot.
    std::optional<int> dayAt(double x) const;
    double minuteAt(double y) const {
        return (y - m_plot.top()) * kMinutesPerDay / m_plot.height();
    }

private:
    QRectF m_plot;
    int m_days;
};

YearChartAxes YearChartAxesIn(const QRectF& area, const QFontMetricsF& metrics, bool titled,
                              int days);
QSizeF YearChartMinimumSize(const QFontMetricsF& metrics);

struct YearChartScene {
    const YearChart* chart = nullptr;
    QString title;            // above the plot; none when empty
    std::optional<int> today; // its day of the year (0 for 1 January) when in the chart's year
};

void PaintYearChart(QPainter& painter, const QRectF& area, const YearChartScene& scene,
                    const ChartColours& colours);

} // namespace almanix::ui
