// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A dark palette as a dark desktop theme gives one (Adwaita dark's greys, white text), for the
// tests and pictures that check the windows in the dark.

#include <QColor>
#include <QPalette>

namespace almanix::testing {

inline QPalette DarkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(36, 36, 36), text(238, 238, 236);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(53, 132, 228));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(145, 145, 145));
    return p;
}

} // namespace almanix::testing
