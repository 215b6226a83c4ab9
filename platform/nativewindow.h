// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether one of our windows still exists on the window system's side. Under X11 another client
// may destroy a window of ours behind Qt's back; Qt goes on treating it as shown.

#include <QtGlobal>

namespace almanix::platform {

// False only when the window system is X11 and window (a native window id of ours) no longer
// exists there.
bool NativeWindowExists(quintptr window);

} // namespace almanix::platform
