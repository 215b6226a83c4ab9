// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chartcolours.h"

#include <QPalette>
#include <cmath>

#include "ui/frenchlocale.h"
#include "ui/tint.h"

namespace almanix::ui {

ChartColours ChartColoursOf(const QPalette& palette) {
    ChartColours c;
    c.base = palette.color(QPalette::Base);
    c.text = palette.color(QPalette::Text);
    c.grid = palette.color(QPalette::Mid);
    // From the deep blue of the night to the pale sky of the day.
    const QColor lightHues[] = {QColor(0x10, 0x18, 0x48), QColor(0x24, 0x38, 0x88),
                                QColor(0x3a, 0x62, 0xc0), QColor(0x70, 0x9c, 0xe0),
                                QColor(0xd8, 0xee, 0xff)};
    for (std::size_t i = 0; i < c.light.size(); ++i)
        c.light[i] = TintOf(palette, lightHues[i]);
    c.hours = {TintOf(palette, QColor(0x20, 0x50, 0xff)),
               TintOf(palette, QColor(0xff, 0xb0, 0x00))};
    c.sun = InkOn(c.base, c.text, QColor(0xe0, 0x70, 0x00), kMinimumMarkContrast);
    c.moon = InkOn(c.base, c.text, QColor(0x60, 0x70, 0x90), kMinimumMarkContrast);
    c.now = InkOn(c.base, c.text, QColor(0xd0, 0x10, 0x20), kMinimumMarkContrast);
    return c;
}

QString DegreesText(double degrees) {
    const QString number = FrenchLocale().toString(std::fabs(degrees), 'f', 1);
    // Rounded to nothing, no sign.
    const bool negative = degrees < 0 && number != FrenchLocale().toString(0.0, 'f', 1);
    return (negative ? QStringLiteral("\u2212") : QString()) + number + QStringLiteral("°");
}

QString ClockText(double minute) {
    const auto whole = static_cast<int>(std::floor(minute));
    return QStringLiteral("%1:%2")
        .arg(whole / 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

} // namespace almanix::ui
