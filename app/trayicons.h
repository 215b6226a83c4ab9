// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's artwork, embedded at 16, 22, 24, 32 and 48 pixels.

#include <QIcon>

namespace almanix {

// The tray icon of a day of the month (1..31): a white calendar sheet with the number in red.
QIcon DayIcon(int day);

// The application icon ("MAINICON"): a grey-framed calendar sheet with a red 6.
QIcon ApplicationIcon();

// Menu glyph 0..11 (notepad, calculator, calendar page, clock, door, question mark, tools,
// memory module, windows, month grid, euro, help book).
QIcon MenuGlyph(int index);

} // namespace almanix
