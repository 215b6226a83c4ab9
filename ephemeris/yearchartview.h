// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The year drawn in the "Ciel du jour" panel: sunrise, sunset and the twilights day by day on
// the wall clock, computed once for a year, a place and a time zone, when first shown, off the
// interface's thread.

#include <QFutureWatcher>
#include <QWidget>
#include <optional>

#include "almanac/yearchart.h"

namespace almanix {

class YearChartView : public QWidget {
    Q_OBJECT
public:
    explicit YearChartView(QWidget* parent = nullptr);

    // The year of the local day `today` at place, on the wall clock of zone (which lives as long
    // as the program), named zoneName; computed when the view is shown, not again for the same
    // four.
    void showYear(const CalendarDate& today, const Place& place, const TimeZone& zone,
                  const QString& zoneName);
    const std::optional<YearChart>& chart() const { return m_chart; }
    // A year is being computed; the chart shown meanwhile is the one before.
    bool computing() const { return m_pending.has_value(); }

    // « 21 juin — lever 05:47 — coucher 21:57 » for a day of the year (0 for 1 January).
    QString dayText(int day) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Key {
        int year;
        Place place;
        QString zoneName;
        bool operator==(const Key&) const = default;
    };
    void computeIfShown();
    void onComputed();

    std::optional<Key> m_wanted;
    std::optional<Key> m_pending;
    std::optional<Key> m_computed;
    QFutureWatcher<std::optional<YearChart>> m_watcher;
    const TimeZone* m_zone = nullptr;
    CalendarDate m_today{};
    std::optional<YearChart> m_chart;
};

} // namespace almanix
