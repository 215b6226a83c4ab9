// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/markedmonth.h"

#include <QPainter>
#include <QTextCharFormat>
#include <algorithm>

#include "tools/dayaccessibility.h"
#include "ui/tint.h"

namespace almanix {
namespace {

// The marks' size against the cell's height, within what stays legible and leaves the day's
// number free.
constexpr double kMarkShare = 0.32;
constexpr int kMarkMin = 9;
constexpr int kMarkMax = 11;
constexpr int kMarkInset = 1; // from the cell's edges
constexpr int kMarkGap = 1;   // from the number
// The hues of the marks, made to stand out from the cell's background (ui/tint.h).
const QColor kSeasonHue(230, 130, 0);
const QColor kMoonHue(40, 90, 200);
const QColor kEclipseHue(160, 40, 160);

} // namespace

void DrawPhaseMark(QPainter* painter, const QRectF& box, PrincipalPhase phase,
                   Hemisphere hemisphere, const QColor& ink) {
    painter->setPen(QPen(ink, 1));
    painter->setBrush(Qt::NoBrush);
    switch (phase) {
    case PrincipalPhase::NewMoon:
        painter->drawEllipse(box);
        return;
    case PrincipalPhase::FullMoon:
        painter->setBrush(ink);
        painter->drawEllipse(box);
        return;
    case PrincipalPhase::FirstQuarter:
    case PrincipalPhase::LastQuarter:
        break;
    }
    // Seen from the north, the first quarter is lit on the right and the last on the left;
    // from the south, the other way round.
    const bool litOnRight =
        (phase == PrincipalPhase::FirstQuarter) == (hemisphere == Hemisphere::Northern);
    constexpr int kQuarterTurn = 90 * 16;
    constexpr int kHalfTurn = 180 * 16;
    painter->drawEllipse(box);
    painter->setBrush(ink);
    painter->drawPie(box, litOnRight ? -kQuarterTurn : kQuarterTurn, kHalfTurn);
}

void DrawEclipseMark(QPainter* painter, const QRectF& box, const QColor& ink,
                     const QColor& background) {
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(ink);
    painter->drawEllipse(box);
    painter->setClipRect(box);
    painter->setBrush(background);
    const double shift = box.width() * 0.45;
    painter->drawEllipse(box.translated(-shift, -shift));
    painter->restore();
}

namespace {

// A little flag, a right triangle pointing to the day's number.
void DrawSeasonFlag(QPainter* painter, const QRectF& box, const QColor& ink) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(ink);
    const QPointF corner[3] = {box.topLeft(), box.topRight(), box.bottomLeft()};
    painter->drawPolygon(corner, 3);
}

} // namespace

MarkedMonth::MarkedMonth(const CalendarMarks& marks, QWidget* parent)
    : QCalendarWidget(parent), m_marks(marks) {
    DescribeCalendarDays();
}

QSize MarkedMonth::minimumSizeHint() const {
    QSize hint = QCalendarWidget::minimumSizeHint();
    // The week numbers' column is as wide as the days' columns.
    const int columns = verticalHeaderFormat() == NoVerticalHeader ? 7 : 8;
    QFont bold = font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(QStringLiteral("00")) +
                       2 * (kMarkInset + kMarkMin + kMarkGap);
    const int cell = hint.width() / columns;
    if (needed > cell)
        hint.rwidth() += columns * (needed - cell);
    return hint;
}

void MarkedMonth::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    QCalendarWidget::paintCell(painter, rect, date);
    if (date.year() != yearShown() || date.month() != monthShown())
        return; // the neighbouring months' days stay plain
    const DayMarks* marks = m_marks.find(date);
    if (!marks || (!marks->phase && !marks->season && !marks->eclipse))
        return;
    // The marks sit at the top corners of the day's number, centred in the cell as the
    // calendar draws it, so that they belong to it whatever the cell's size.
    QFont numberFont = font();
    numberFont.setBold(dateTextFormat(date).fontWeight() >= QFont::Bold);
    const QFontMetrics metrics(numberFont);
    const int numberWidth = metrics.horizontalAdvance(QString::number(date.day()));
    const int baseline = rect.center().y() + (metrics.ascent() - metrics.descent() + 1) / 2;
    const int size = std::clamp(static_cast<int>(rect.height() * kMarkShare), kMarkMin, kMarkMax);
    const int top = std::max(rect.top() + kMarkInset, baseline - metrics.capHeight() - size / 3);
    const int numberLeft = rect.center().x() - numberWidth / 2;
    const int left = std::max(rect.left() + kMarkInset, numberLeft - kMarkGap - size);
    const int right =
        std::min(rect.right() - kMarkInset, numberLeft + numberWidth + kMarkGap + size);
    // The eclipse's mark under the phase's, as far below the number as the phase is above it,
    // and clear of the phase where the cell leaves room.
    const int numberMiddle = baseline - metrics.capHeight() / 2;
    const int bottomTop = std::min(rect.bottom() - kMarkInset - size + 1,
                                   std::max(top + size + kMarkGap, 2 * numberMiddle - top - size));

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool selected = date == selectedDate();
    const QColor background = palette().color(selected ? QPalette::Highlight : QPalette::Base);
    const QColor text = palette().color(selected ? QPalette::HighlightedText : QPalette::Text);
    if (marks->phase) {
        const QColor ink = ui::InkOn(background, text, kMoonHue, ui::kMinimumMarkContrast);
        // Half-pixel edges keep the one-pixel outline sharp.
        const QRectF box(right - size + 1.5, top + 0.5, size - 1, size - 1);
        DrawPhaseMark(painter, box, *marks->phase, m_marks.hemisphere(), ink);
    }
    if (marks->season)
        DrawSeasonFlag(painter, QRectF(left, top, size, size),
                       ui::InkOn(background, text, kSeasonHue, ui::kMinimumMarkContrast));
    if (marks->eclipse)
        DrawEclipseMark(painter, QRectF(right - size + 1, bottomTop, size, size),
                        ui::InkOn(background, text, kEclipseHue, ui::kMinimumMarkContrast),
                        background);
    painter->restore();
}

} // namespace almanix
