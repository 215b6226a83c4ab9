#pragma once

// Bringing one of the program's windows to the user: chosen again from the tray menu, it comes
// back even if it was minimised (by "Minimiser fenêtres", say) or hidden behind others.

class QWidget;

namespace almanix::ui {

// Restores window from its minimised state, shows it, raises it and gives it the focus, by
// the means the window system offers. On Wayland a program may not raise its own windows: a
// window is activated with the token a request from outside brought along
// (platform::SetActivationToken), else it is shown afresh, which the compositor puts in front.
void ShowInFront(QWidget* window);

} // namespace almanix::ui
