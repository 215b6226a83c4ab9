// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/trayicons.h"

namespace almanix {
namespace {

QIcon FromAllSizes(const QString& name) {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48})
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(name), QSize(size, size));
    return icon;
}

} // namespace

QIcon DayIcon(int day) {
    return FromAllSizes(QStringLiteral("day-%1").arg(qBound(1, day, 31), 2, 10, QChar(u'0')));
}

QIcon ApplicationIcon() {
    return FromAllSizes(QStringLiteral("almanix"));
}

QIcon MenuGlyph(int index) {
    return FromAllSizes(QStringLiteral("glyph-%1").arg(qBound(0, index, 11), 2, 10, QChar(u'0')));
}

} // namespace almanix
