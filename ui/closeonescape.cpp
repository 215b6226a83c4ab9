// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/closeonescape.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace almanix::ui {

void CloseOnEscape(QWidget* window) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    shortcut->setObjectName(QStringLiteral("closeOnEscape"));
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
}

} // namespace almanix::ui
