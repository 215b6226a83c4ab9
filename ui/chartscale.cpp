// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chartscale.h"

#include <QPainter>
#include <algorithm>

namespace almanix::ui {
namespace {

// Between a label and the plot, in parts of the font's height.
constexpr double kGap = 0.3;

} // namespace

QRectF PlotIn(const QRectF& area, const QFontMetricsF& metrics, const QString& widestLeftLabel,
              bool titled) {
    const double line = metrics.height();
    const double gap = line * kGap;
    const double top = (titled ? line + gap : 0) + line + gap;
    const double left = metrics.horizontalAdvance(widestLeftLabel) + 2 * gap;
    const double right = metrics.horizontalAdvance(QStringLiteral("24 h")) / 2 + gap;
    const double bottom = line + gap;
    return area.adjusted(left, top, -right, -bottom);
}

QSizeF MinimumChartSize(const QFontMetricsF& metrics, const QString& widestLeftLabel,
                        const QString& widestColumnLabel, int columns, int rows) {
    const double line = metrics.height();
    const double column = metrics.horizontalAdvance(widestColumnLabel) + line * kGap * 2;
    return {metrics.horizontalAdvance(widestLeftLabel) + column * (columns + 1), line * (rows + 4)};
}

void PaintTitle(QPainter& painter, const QRectF& area, const QString& title,
                const ChartColours& colours) {
    if (title.isEmpty())
        return;
    const QFontMetricsF metrics(painter.font());
    painter.setPen(colours.text);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     metrics.elidedText(title, Qt::ElideRight, area.width()));
}

void PaintBottomLabel(QPainter& painter, double x, double plotBottom, const QString& text,
                      const ChartColours& colours) {
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text);
    painter.setPen(colours.text);
    painter.drawText(QRectF(x - width / 2 - 1, plotBottom + metrics.height() * kGap, width + 2,
                            metrics.height()),
                     Qt::AlignCenter | Qt::TextSingleLine, text);
}

void PaintTopLabel(QPainter& painter, double x, double plotTop, const QString& text,
                   const ChartColours& colours) {
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text);
    painter.setPen(colours.text);
    painter.drawText(QRectF(x - width / 2 - 1, plotTop - metrics.height() * (1 + kGap), width + 2,
                            metrics.height()),
                     Qt::AlignCenter | Qt::TextSingleLine, text);
}

void PaintTopLabels(QPainter& painter, double plotTop,
                    const std::vector<std::pair<double, QString>>& labels,
                    const ChartColours& colours) {
    const QFontMetricsF metrics(painter.font());
    std::vector<std::pair<double, double>> taken; // left and right of each label drawn
    for (const auto& [x, text] : labels) {
        const double half = metrics.horizontalAdvance(text) / 2 + metrics.height() * kGap;
        const bool overlaps = std::any_of(taken.begin(), taken.end(), [&](const auto& t) {
            return x + half > t.first && x - half < t.second;
        });
        if (overlaps)
            continue;
        taken.emplace_back(x - half, x + half);
        PaintTopLabel(painter, x, plotTop, text, colours);
    }
}

void PaintLeftLabel(QPainter& painter, double plotLeft, double y, const QString& text,
                    const ChartColours& colours) {
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text);
    painter.setPen(colours.text);
    painter.drawText(QRectF(plotLeft - width - metrics.height() * kGap - 1,
                            y - metrics.height() / 2, width + 2, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

BrokenCurve::BrokenCurve(QPainter& painter, const QPen& pen) : m_painter(painter) {
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
}

BrokenCurve::~BrokenCurve() {
    breakHere();
}

void BrokenCurve::breakHere() {
    if (m_piece.size() > 1)
        m_painter.drawPolyline(m_piece);
    else if (m_piece.size() == 1)
        m_painter.drawPoint(m_piece.front());
    m_piece.clear();
}

} // namespace almanix::ui
