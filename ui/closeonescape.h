// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's tool windows (day sheet, month calendar, euro converter) close on Escape, as its
// dialogs do.

class QWidget;

namespace almanix::ui {

// Escape pressed anywhere in window closes it.
void CloseOnEscape(QWidget* window);

} // namespace almanix::ui
