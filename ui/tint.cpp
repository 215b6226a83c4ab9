// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tint.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace almanix::ui {
namespace {

// The share of the hue in the tint, at most; less where the text would lose its contrast.
constexpr double kTintStrength = 0.22;
constexpr double kStrengthStep = 0.02;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor Blend(const QColor& base, const QColor& hue, double share) {
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(static_cast<float>(mix(base.redF(), hue.redF())),
                            static_cast<float>(mix(base.greenF(), hue.greenF())),
                            static_cast<float>(mix(base.blueF(), hue.blueF())));
}

} // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TintOf(const QPalette& palette, const QColor& hue) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::WindowText);
    for (double share = kTintStrength; share > 0; share -= kStrengthStep) {
        const QColor tint = Blend(base, hue, share);
        if (ContrastRatio(tint, text) >= kMinimumTextContrast)
            return tint;
    }
    return base;
}

QColor InkOn(const QColor& background, const QColor& text, const QColor& hue, double minContrast) {
    for (double share = 0; share < 1; share += kStrengthStep) {
        const QColor ink = Blend(hue, text, share);
        if (ContrastRatio(ink, background) >= minContrast)
            return ink;
    }
    return text;
}

QColor TextInkOf(const QPalette& palette, const QColor& hue) {
    return InkOn(palette.color(QPalette::Base), palette.color(QPalette::Text), hue,
                 kMinimumTextContrast);
}

} // namespace almanix::ui
