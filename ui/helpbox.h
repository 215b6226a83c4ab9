// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tray menu's "&Aide" entry: the help page in the desktop's browser, or a French box that
// says why not.

#include <QStringList>

class QMessageBox;
class QWidget;

namespace almanix::ui {

// Opens the first existing candidate with the desktop's browser. When none exists, or no
// browser could be started, shows a warning box naming the path(s) and returns it; otherwise
// returns nullptr.
QMessageBox* OpenHelp(QWidget* parent, const QStringList& candidates);

// The same for the running program's page (platform::HelpPageCandidates).
QMessageBox* OpenHelp(QWidget* parent);

} // namespace almanix::ui
