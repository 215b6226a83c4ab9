// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The colours and the words the day and year charts share: the light of the sky as tints of the
// palette, the curves and marks as inks that keep their contrast on it, the clock and the
// angles written the French way.

#include <QColor>
#include <QString>
#include <array>

class QPalette;

namespace almanix::ui {

struct ChartColours {
    QColor base;                 // behind the chart
    QColor text;                 // titles, scales, the horizon
    QColor grid;                 // the hour and degree lines
    std::array<QColor, 5> light; // by SkyLight: night, the three twilights, day
    std::array<QColor, 2> hours; // by LightHour: blue, golden
    QColor sun;
    QColor moon;
    QColor now;
};

ChartColours ChartColoursOf(const QPalette& palette);

// "12,3°", "−4,1°": one decimal, a decimal comma and a true minus sign.
QString DegreesText(double degrees);
// "14:35" for minutes of the day; 1440 is "24:00".
QString ClockText(double minute);

} // namespace almanix::ui
