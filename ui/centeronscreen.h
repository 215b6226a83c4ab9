// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the program's larger windows open: in the middle of the screen's free area.

class QWidget;

namespace almanix::ui {

// Moves window so that its frame is centred in the available area (the screen minus its panels)
// of its owner's screen, or of its own when it has no owner.
void CenterOnScreen(QWidget* window);

} // namespace almanix::ui
