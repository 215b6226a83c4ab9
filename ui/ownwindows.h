// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own windows (the day sheet, the tool windows, the boxes), as the window system
// sees them: Qt top-level windows of this process.

class QWidget;

namespace almanix::ui {

// Minimises every visible top-level window of ours except except (the hidden main form, say),
// menus and windows outside the window manager's care (the X11 tray icon); returns how many
// were asked. Works where the window system cannot minimise other programs'
// windows for us (Wayland), and ahead of the window manager elsewhere.
int MinimiseOwnWindows(const QWidget* except = nullptr);

} // namespace almanix::ui
