// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How errors reach the user: a non-modal error box, so that nothing waits on it; tests put a
// recorder in its place.

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

namespace almanix::ui {

using ErrorBox = std::function<void(QWidget* owner, const QString& message)>;

// Shows message in an error box belonging to owner (may be nullptr or hidden), or hands it to
// the installed recorder. Returns the box, or nullptr when a recorder took the message.
QMessageBox* ShowErrorBox(QWidget* owner, const QString& message);

// Installs a recorder in place of the box; an empty function restores the box.
void SetErrorBox(ErrorBox box);

// True while a recorder is installed.
bool ErrorBoxRecorded();

} // namespace almanix::ui
