// SPDX-License-Identifier: GPL-3.0-or-later
// The palette's tints against WCAG 2's own figures.

#include "ui/tint.h"

#include <QPalette>
#include <gtest/gtest.h>

namespace almanix::ui {
namespace {

// Contrast ratios as WCAG 2 and its understanding documents give them.
TEST(Tint, ContrastRatiosAsWcagGivesThem) {
    const struct {
        QColor a, b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54}, // the lightest grey at AA on white
        {QColor(0x95, 0x95, 0x95), Qt::white, 3.0},  // about 3:1
        {Qt::red, Qt::white, 4.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.02) << c.a.name().toStdString();
        EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
    }
}

QPalette PaletteOf(QColor base, QColor text) {
    QPalette p;
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Window, base);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, text);
    return p;
}

// In a light and a dark palette, the tint leans toward the hue and keeps the text readable; the
// hues made into text or marks keep theirs on the base.
TEST(Tint, TintsAndInksKeepTheirContrastInLightAndDarkPalettes) {
    const QPalette palettes[] = {PaletteOf(Qt::white, Qt::black),
                                 PaletteOf(QColor(36, 36, 36), QColor(238, 238, 236)),
                                 PaletteOf(QColor(253, 246, 227), QColor(88, 110, 117))};
    const QColor hues[] = {QColor(40, 110, 200), QColor(90, 170, 30), QColor(Qt::red),
                           QColor(128, 0, 0), QColor(230, 130, 0)};
    for (const QPalette& p : palettes) {
        const QColor base = p.color(QPalette::Base);
        for (const QColor& hue : hues) {
            const std::string what = base.name().toStdString() + " " + hue.name().toStdString();
            const QColor tint = TintOf(p, hue);
            EXPECT_GE(ContrastRatio(tint, p.color(QPalette::WindowText)), kMinimumTextContrast)
                << what;
            // Lighter or darker as the base is.
            EXPECT_EQ(RelativeLuminance(tint) > 0.5, RelativeLuminance(base) > 0.5) << what;
            EXPECT_GE(ContrastRatio(TextInkOf(p, hue), base), kMinimumTextContrast) << what;
            EXPECT_GE(ContrastRatio(InkOn(base, p.color(QPalette::Text), hue, kMinimumMarkContrast),
                                    base),
                      kMinimumMarkContrast)
                << what;
        }
        // Where the text is readable, a tint is not the plain base.
        if (ContrastRatio(base, p.color(QPalette::Text)) > 7) {
            EXPECT_NE(TintOf(p, hues[0]), base);
        }
    }
}

} // namespace
} // namespace almanix::ui
