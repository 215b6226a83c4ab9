// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's message boxes: not modal (the program's other windows stay usable), gone when
// closed, and centred on the screen when the window they belong to is hidden (the tray
// program's owner widget always is).

#include "ui/showinfront.h"

class QMessageBox;
class QWidget;

namespace almanix::ui {

// A new box for owner (may be nullptr). When owner is hidden the box is a window of its own
// that goes away with owner.
QMessageBox* NewMessageBox(QWidget* owner);

} // namespace almanix::ui
