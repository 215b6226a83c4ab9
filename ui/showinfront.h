#pragma once

// Bringing one of the program's windows to the user: chosen again from the tray menu, it comes
// back even if it was minimised (by "Minimiser fenêtres", say) or hidden behind others.

class QWidget;

namespace almanix::ui {

// Restores window from its minimised state, shows it, raises it and gives it the focus.
void ShowInFront(QWidget* window);

} // namespace almanix::ui
