// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fonts the tool windows ask for by name.

#include <QFont>

namespace almanix {

// Arial at a size in pixels (fontconfig gives its metric twin when Arial itself is absent).
inline QFont ArialPixels(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace almanix
