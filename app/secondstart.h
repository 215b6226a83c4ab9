// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A second start of the program while a copy runs: it asks the running copy for the day sheet
// and leaves at once; the running copy listens for such requests.

#include <QString>

class QAction;

namespace almanix {

// For a copy that found another one running: asks it to show its day sheet, waiting for its
// answer less than a second. What the running copy answers changes nothing here.
void AskRunningCopyForDaySheet(const QString& lockFolder);

// Makes the running copy answer later starts: each one triggers daySheet (the menu entry), and
// the sheet comes to the front with the starter's activation token. The listening lasts as long
// as daySheet. False when no channel could be opened (later starts then just leave).
bool ListenForSecondStarts(const QString& lockFolder, QAction* daySheet);

} // namespace almanix
