// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The day drawn in the "Ciel du jour" panel: the chart of the sheet's local day, the present
// moment marked on today's, the time and both altitudes under the pointer.

#include <QTimer>
#include <QWidget>
#include <optional>

#include "almanac/daychart.h"

namespace almanix {

class DayChartView : public QWidget {
    Q_OBJECT
public:
    explicit DayChartView(QWidget* parent = nullptr);

    // The chart of the local day `date` at place, on the wall clock of zone (which outlives the
    // view); an empty one for a day the model does not cover.
    void showDay(const CalendarDate& date, const Place& place, const TimeZone& zone);
    const std::optional<DayChart>& chart() const { return m_chart; }

    // « 14:35 — Soleil 12,3° — Lune −4,1° » at minute of the shown day, and on a second line the
    // light of the sky then (« Jour, heure dorée »).
    QString pointText(double minute) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The present moment in minutes of the shown day, when it is today.
    std::optional<double> nowMinute() const;

    std::optional<DayChart> m_chart;
    Place m_place{};
    const TimeZone* m_zone = nullptr;
    WallTime m_midnight;
    QTimer m_minute; // moves the present moment's line on
};

} // namespace almanix
