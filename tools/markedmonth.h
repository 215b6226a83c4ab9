// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One month of the month calendar window: a calendar page whose days carry, besides the colours
// of their text formats, a small picture of the principal moon phase at the top right and
// a flag for an equinox or a solstice at the top left of their numbers, and an eclipse's mark at
// the bottom right.

#include <QCalendarWidget>

#include "tools/calendarmarks.h"

class QPainter;
class QRectF;

namespace almanix {

// The moon in a principal phase as it looks from the hemisphere, in box: its lit part filled in
// ink, its dark part left open (○ new moon, ◑ first quarter in the north, ● full moon, ◐ last
// quarter).
void DrawPhaseMark(QPainter* painter, const QRectF& box, PrincipalPhase phase,
                   Hemisphere hemisphere, const QColor& ink);

// An eclipse in box: a disc in ink whose top left is bitten off by a disc of the background.
void DrawEclipseMark(QPainter* painter, const QRectF& box, const QColor& ink,
                     const QColor& background);

class MarkedMonth : public QCalendarWidget {
    Q_OBJECT
public:
    // Reads the marks of the days of the month on show from `marks`, which outlives it.
    explicit MarkedMonth(const CalendarMarks& marks, QWidget* parent = nullptr);

    // Wide enough for a mark on each side of the widest day's number.
    QSize minimumSizeHint() const override;

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    const CalendarMarks& m_marks;
};

} // namespace almanix
