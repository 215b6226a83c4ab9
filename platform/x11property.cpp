// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11property.h"

#include <X11/Xatom.h>

namespace almanix::platform {

std::vector<unsigned long> ReadProperty32(Display* display, Window window, Atom property) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, property, 0, 0x10000, False, AnyPropertyType,
                           &actualType, &format, &count, &remaining, &data) == Success &&
        data && format == 32) {
        // Xlib widens the 32-bit items to longs with sign extension; keep the 32 bits.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            items.push_back(values[i] & 0xFFFFFFFFul);
    }
    if (data)
        XFree(data);
    return items;
}

} // namespace almanix::platform
