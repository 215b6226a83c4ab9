// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the day and year charts lay out alike: the plot inside the room its title and scales
// leave, and the labels around it.

#include <QFontMetricsF>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <utility>
#include <vector>

#include "ui/chartcolours.h"

class QPainter;

namespace almanix::ui {

// The plot within area: a line above it for the marks' times (and one more for a title), the
// widest label of the left scale beside it, a line of the bottom scale below.
QRectF PlotIn(const QRectF& area, const QFontMetricsF& metrics, const QString& widestLeftLabel,
              bool titled);
// The least size with room for columns labels across, none wider than widestColumnLabel, and
// rows labels up, none wider than widestLeftLabel.
QSizeF MinimumChartSize(const QFontMetricsF& metrics, const QString& widestLeftLabel,
                        const QString& widestColumnLabel, int columns, int rows);

void PaintTitle(QPainter& painter, const QRectF& area, const QString& title,
                const ChartColours& colours);
// Centred under x below the plot, above x over it, at y left of it.
void PaintBottomLabel(QPainter& painter, double x, double plotBottom, const QString& text,
                      const ChartColours& colours);
void PaintTopLabel(QPainter& painter, double x, double plotTop, const QString& text,
                   const ChartColours& colours);
// Labels above the plot at their x, in order of importance: one that would overlap a label
// already drawn is left out.
void PaintTopLabels(QPainter& painter, double plotTop,
                    const std::vector<std::pair<double, QString>>& labels,
                    const ChartColours& colours);
void PaintLeftLabel(QPainter& painter, double plotLeft, double y, const QString& text,
                    const ChartColours& colours);

// A curve drawn in pieces with one pen: the points added run on until a break, where the
// curve jumps or stops; a piece of one point is a dot. The last piece is drawn at the end.
class BrokenCurve {
public:
    BrokenCurve(QPainter& painter, const QPen& pen);
    ~BrokenCurve();
    BrokenCurve(const BrokenCurve&) = delete;
    BrokenCurve& operator=(const BrokenCurve&) = delete;

    void add(const QPointF& point) { m_piece << point; }
    void breakHere();

private:
    QPainter& m_painter;
    QPolygonF m_piece;
};

} // namespace almanix::ui
