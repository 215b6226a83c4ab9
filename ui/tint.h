// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's tinted boxes (the day sheet's holidays, the euro converter's amounts): a hue
// blended into the palette's base colour, so that a light theme gets a pale tint and a dark
// theme a deep one, never so strong that the palette's text on it falls below the contrast
// WCAG 2 asks of normal text (level AA).

#include <QColor>

class QPalette;
class QWidget;

namespace almanix::ui {

inline constexpr double kMinimumTextContrast = 4.5;
// WCAG 2.1's contrast for the parts of a graphic needed to understand it.
inline constexpr double kMinimumMarkContrast = 3.0;

// WCAG 2's relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(const QColor& colour);
// WCAG 2's contrast ratio of two colours, 1 to 21, whichever is lighter.
double ContrastRatio(const QColor& a, const QColor& b);

// hue blended into palette's Base, as much as the palette's WindowText keeps its contrast on it.
QColor TintOf(const QPalette& palette, const QColor& hue);

// hue as ink (a text, a mark) on background: drawn toward text, which reads on background,
// until it keeps minContrast there (kMinimumTextContrast for text, kMinimumMarkContrast for a
// drawing).
QColor InkOn(const QColor& background, const QColor& text, const QColor& hue, double minContrast);
// hue as text on palette's Base.
QColor TextInkOf(const QPalette& palette, const QColor& hue);

// Fills widget's background with the tint of hue in the application's palette, and again
// whenever that changes (a theme switched from light to dark).
void SetTint(QWidget* widget, const QColor& hue);

} // namespace almanix::ui
