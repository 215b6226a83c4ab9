// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What only windows need, loaded when the first command runs rather than at start-up, where it
// would delay the icon's arrival in the tray: Qt's French translation (its buttons and context
// menus) and the application icon (the windows' and boxes' own).

namespace almanix {

// Installs both on the first call; later calls do nothing.
void PrepareForWindows();

} // namespace almanix
