// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keys of the reminders already given ("2026-12-13 fete"), one a line in a small text
// file, so that a reminder is given once whatever the restarts and clock changes. The keys of
// the week either side of today are kept. The file follows the settings file's rules
// (settings/smallfile.h).

#include <QDate>
#include <QString>
#include <set>
#include <string>

namespace almanix::platform {

// $XDG_STATE_HOME when it is an absolute path, else ~/.local/state.
QString StateHome();

// The file that goes with the almanix.ini at preferencesPath: StateHome()/almanix/rappels for
// the ini of the user's configuration folder (ConfigHome()/almanix), else beside the ini, as
// almanix.rappels (a portable copy keeps everything in its own folder).
QString ReminderStatePath(const QString& preferencesPath);

struct ReminderStateRead {
    std::set<std::string> keys;
    // A French line on what could not be read (the file, or some of its lines), else empty:
    // the reminders it held may be given again.
    QString problem;
};

// The keys in the file at path; none, without a problem, when there is no file.
ReminderStateRead ReadReminderState(const QString& path);

// Leaves in keys only those that belong to a day within a week of today, either side.
void KeepRecentReminderKeys(std::set<std::string>& keys, QDate today);

// Replaces the file at path, at once and whole (or not at all), with those of keys that belong
// to a day within a week of today (KeepRecentReminderKeys). Returns a French line when it could
// not (why, when the system says: a full disk), else an empty string.
QString WriteReminderState(const QString& path, std::set<std::string> keys, QDate today);

} // namespace almanix::platform
