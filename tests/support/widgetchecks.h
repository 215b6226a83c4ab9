// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a user sees of a window, checked on the widgets as they are laid out: every text fits
// its widget, and no two widgets of one box cover each other.

#include <QStringList>

#include "support/qtprinters.h"

class QWidget;

namespace almanix::testing {

// The visible texts of window that do not fit their widget, one line each ("Edit3: '31/03/2024'
// needs 70 px, has 61"): labels, line edits (spin boxes included), buttons, group box titles,
// and plain text edits that would need a scroll bar; and the widgets that reach out of their
// parent, which cuts them. Qt's own composite widgets (a calendar's inner parts) are left out.
QStringList TextsThatDoNotFit(const QWidget* window);

// The pairs of visible widgets laid side by side in one container (the window, a group box, a
// plain widget) whose rectangles intersect, one line each ("Label3 / Edit3").
QStringList OverlappingWidgets(const QWidget* window);

} // namespace almanix::testing
