// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Minimising the visible windows of an X11 session through the window manager (EWMH): the
// clients of _NET_CLIENT_LIST_STACKING that are normal windows or dialogs, shown, and on the
// current desktop are asked to iconify (WM_CHANGE_STATE), without waiting for them. Docks,
// panels, desktops, menus and the like are left alone.

#include <QByteArray>

namespace almanix::platform {

// True when the session lets us minimise other programs' windows (X11 with EWMH; not Wayland).
bool CanMinimiseWindows();
// Minimises every visible normal top-level window of the current desktop, without waiting.
void MinimiseAllWindows();

// True when the X server (displayName; empty means $DISPLAY) runs a window manager that keeps
// the EWMH client list.
bool X11HasClientList(const QByteArray& displayName);

// Sends the iconify requests; returns the number of windows asked, or -1 when the display
// cannot be opened.
int IconifyNormalWindows(const QByteArray& displayName);

// True when the session is a Wayland one (the X server, if any, sees only part of the windows).
bool IsWaylandSession();

} // namespace almanix::platform
