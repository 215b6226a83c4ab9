// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader hears of the month calendar's days. Qt describes a calendar's day cell by
// its number alone; here each day of a MarkedMonth also has, as its accessible description, what
// its tooltip says: its holidays, its moon phase, its equinox or solstice and its eclipses, with
// their local times. The table keeps Qt's layout of cells (a header row and column counted even
// while hidden), so that the view's focus events name the right cell.

namespace almanix {

// Makes the days of every MarkedMonth so described; call once the application object exists
// (more calls change nothing).
void DescribeCalendarDays();

} // namespace almanix
