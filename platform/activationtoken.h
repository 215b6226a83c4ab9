// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The activation token (XDG_ACTIVATION_TOKEN) that a request from outside brought along, kept
// until a window is shown for it: on Wayland the compositor lets a window come to the front only
// with such a token.

#include <QString>

namespace almanix::platform {

// Keeps token for the next window shown; an empty token clears it.
void SetActivationToken(const QString& token);

// The kept token, which serves once: the next call returns an empty one.
QString TakeActivationToken();

// True when the program runs on Qt's Wayland platform.
bool OnWayland();

} // namespace almanix::platform
