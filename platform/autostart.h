// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Restart once at the next logon: the XDG autostart entry almanix.desktop, written when the
// desktop session ends and removed at the next start. A marker key tells our entry from one the
// user made under the same name, which is never overwritten nor removed.

#include <QByteArray>
#include <QString>

namespace almanix::platform {

// Registers the running executable to start once at the next logon: the XDG autostart entry
// almanix.desktop, marked as ours and written atomically. An entry of that name that the user
// made is left as it is (it already says what happens at logon). Returns false when the entry
// cannot be written.
bool RegisterRestartAtNextLogon();

// Removes our own autostart entry, so that a registration serves once. Call at each start.
void RemoveOwnAutostartEntry();

// $XDG_CONFIG_HOME/autostart/almanix.desktop ($HOME/.config when XDG_CONFIG_HOME is unset or
// not absolute), from SessionEnvironment().
QString AutostartEntryPath();

// One argument of an Exec value, as the freedesktop.org desktop entry format wants it:
// quoted when it holds a reserved character (with ", `, $ and \ escaped inside the quotes),
// % doubled, then the string value escapes (\\, \n, \t, \r) applied.
QString DesktopExecArgument(const QString& argument);

// The entry's text for an executable; empty when the path holds a control character that a
// desktop entry cannot carry.
QByteArray AutostartEntryText(const QString& executable);

// True when the file at entryPath is an entry written by us (it carries the marker key).
bool IsOwnAutostartEntry(const QString& entryPath);

enum class AutostartWrite { Written, ForeignEntryKept, Failed };

// Writes the entry atomically (the folder made if missing), unless a foreign entry of that name
// is there. On failure *error (if given) gets the reason in French.
AutostartWrite WriteAutostartEntry(const QString& entryPath, const QString& executable,
                                   QString* error = nullptr);

// Removes the entry at entryPath if it is ours; true when it was removed.
bool RemoveOwnAutostartEntryAt(const QString& entryPath);

} // namespace almanix::platform
