// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the small tool windows appear: the bottom-right corner of the screen's free area.

class QWidget;

namespace almanix {

// Moves window so that its frame sits in the bottom-right corner of the available area (the
// screen minus its panels) of the screen it is on, and keeps it there, whole, while the window
// manager frames it and the window settles. On Wayland the compositor places the window.
void PlaceBottomRight(QWidget* window);

} // namespace almanix
