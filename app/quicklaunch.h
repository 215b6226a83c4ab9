// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The menu's launchers ("&Horloge", "C&alculette", "&Bloc-Notes"): they stay enabled whatever
// the desktop has, so that the menu's shared access keys keep working; when none of a job's
// programs is installed, a box says which ones were looked for.

#include "platform/programlauncher.h"

class QMessageBox;
class QWidget;

namespace almanix {

// Starts the job's program; when there is none, shows the box and returns it.
QMessageBox* LaunchQuickProgram(platform::QuickProgram job, QWidget* owner);

// The box's text for a job none of whose programs is installed.
QString MissingProgramText(platform::QuickProgram job);

} // namespace almanix
