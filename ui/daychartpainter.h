// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The local day drawn with a QPainter (on a widget or into a file): the light of the sky in
// bands, the horizon, the sun's and the moon's altitude curves, sunrise, solar noon and sunset,
// and the present moment on today's chart.

#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <optional>

#include "almanac/daychart.h"
#include "ui/chartcolours.h"

class QPainter;

namespace almanix::ui {

// The plot of the day chart and its scales: minutes of the wall clock across (0 to 1440),
// altitudes up (-90 to 90 degrees).
class DayChartAxes {
public:
    static constexpr double kTopAltitude = 90;
    static constexpr double kBottomAltitude = -90;

    explicit DayChartAxes(const QRectF& plot) : m_plot(plot) {}

    QRectF plot() const { return m_plot; }
    double x(double minute) const {
        return m_plot.left() + m_plot.width() * minute / kMinutesPerDay;
    }
    double y(double altitude) const {
        return m_plot.top() +
               m_plot.height() * (kTopAltitude - altitude) / (kTopAltitude - kBottomAltitude);
    }
    double minuteAt(double x) const {
        return (x - m_plot.left()) * kMinutesPerDay / m_plot.width();
    }
    double altitudeAt(double y) const {
        return kTopAltitude -
               (y - m_plot.top()) * (kTopAltitude - kBottomAltitude) / m_plot.height();
    }

private:
    QRectF m_plot;
};

// The altitude the horizon is drawn at: that of the sun's centre at sunrise and sunset.
double HorizonAltitude();

// The plot within area, room left around it for the scales and, when there is one, the title.
DayChartAxes DayChartAxesIn(const QRectF& area, const QFontMetricsF& metrics, bool titled);
// The least size at which the chart's scales and curves still read, for the font.
QSizeF DayChartMinimumSize(const QFontMetricsF& metrics);

struct DayChartScene {
    const DayChart* chart = nullptr;
    QString title;                   // above the plot; none when empty
    std::optional<double> nowMinute; // today's present moment, minutes of the wall clock
};

void PaintDayChart(QPainter& painter, const QRectF& area, const DayChartScene& scene,
                   const ChartColours& colours);

} // namespace almanix::ui
