// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Bringing one of the program's windows to the user: chosen again from the tray menu, it comes
// back even if it was minimised (by "Minimiser fenêtres", say) or hidden behind others.

#include <QPointer>
#include <QWidget>

namespace almanix::ui {

// Restores window from its minimised state, shows it, raises it and gives it the focus, by
// the means the window system offers. On Wayland a program may not raise its own windows: a
// window is activated with the token a request from outside brought along
// (platform::SetActivationToken), else it is shown afresh, which the compositor puts in front.
void ShowInFront(QWidget* window);

// The count of ShowInFront() calls a window has had, kept as this property of it: a minimising
// still under way gives up once the window has been asked for again.
inline constexpr char kShownInFrontProperty[] = "almanixShownInFront";

// True when the window system has destroyed window's native window behind Qt's back (another
// X client did, say): the widget can no longer be shown and must be made anew.
bool LostByWindowSystem(const QWidget* window);

// Forgets window (and frees it later) when the window system has lost it, so that the next
// showing makes a new one.
template <class Window> void DropIfLost(QPointer<Window>& window) {
    if (window && LostByWindowSystem(window)) {
        window->deleteLater();
        window = nullptr;
    }
}

} // namespace almanix::ui
