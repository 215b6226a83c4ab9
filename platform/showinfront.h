#pragma once

// Bringing one of the program's windows to the user: chosen again from the tray menu, it comes
// back even if it was minimised (by "Minimiser fenêtres", say) or hidden behind others.

#include <QString>

class QWidget;

namespace almanix::platform {

// Restores window from its minimised state, shows it, raises it and gives it the focus, by
// the means the window system offers. On Wayland a program may not raise its own windows: a
// window is activated with a token from whoever started the request (see
// SetActivationToken), else it is shown afresh, which the compositor puts in front.
void ShowInFront(QWidget* window);

// The token (XDG_ACTIVATION_TOKEN) that the next ShowInFront hands to the compositor; it
// serves once. An empty token clears it.
void SetActivationToken(const QString& token);

} // namespace almanix::platform
