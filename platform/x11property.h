// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the 32-bit items of an X11 window property (EWMH and ICCCM lists and states). Kept
// apart from the other headers: Xlib's macros go only where X11 is spoken.

#include <X11/Xlib.h>
#include <vector>

namespace almanix::platform {

// The 32-bit items of a window property (Xlib hands them over as sign-extended longs; the
// 32 bits are kept); empty when the property is absent or not 32-bit.
std::vector<unsigned long> ReadProperty32(Display* display, Window window, Atom property);

} // namespace almanix::platform
