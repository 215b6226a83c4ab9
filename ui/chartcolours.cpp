// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chartcolours.h"

#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "ui/frenchlocale.h"
#include "ui/tint.h"

namespace almanix::ui {

ChartColours ChartColoursOf(const QPalette& palette) {
    ChartColours c;
    c.base = palette.color(QPalette::Base);
    c.text = palette.color(QPalette::Text);
    c.grid = palette.color(QPalette::Mid);
    // The sky in the palette's accent, from its depth at night to its palest by day; the
    // golden hour and the sun in the accent's opposite, the present moment in the palette's
    // second link colour, the moon in its shading.
    const QColor accent = palette.color(QPalette::Highlight);
    const QColor opposite = QColor::fromHsv((std::max(accent.hsvHue(), 0) + 180) % 360,
                                            accent.hsvSaturation(), accent.value());
    // Saturation and value of the sky's light, night to day.
    constexpr std::array<std::pair<float, float>, 5> kSkyDepths{
        {{0.78f, 0.28f}, {0.74f, 0.53f}, {0.70f, 0.75f}, {0.50f, 0.88f}, {0.15f, 1.0f}}};
    for (std::size_t i = 0; i < c.light.size(); ++i)
        c.light[i] = TintOf(
            palette, QColor::fromHsvF(accent.hsvHueF(), kSkyDepths[i].first, kSkyDepths[i].second));
    c.hours = {TintOf(palette, accent), TintOf(palette, opposite)};
    c.sun = InkOn(c.base, c.text, opposite, kMinimumMarkContrast);
    c.moon = InkOn(c.base, c.text, palette.color(QPalette::Dark), kMinimumMarkContrast);
    c.now = InkOn(c.base, c.text, palette.color(QPalette::LinkVisited), kMinimumMarkContrast);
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
