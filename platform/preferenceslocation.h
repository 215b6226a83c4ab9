// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where this copy of the program keeps almanix.ini, from what the session tells: the
// executable's folder and the environment (XDG_CONFIG_HOME, HOME).

#include <QString>

#include "settings/preferences.h"

namespace almanix::platform {

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
QString ConfigHome();

// The file at path. Links of other users on the way are followed only in the user's own
// configuration folder (an administrator's link there); beside a portable copy of the program,
// in a folder others may write into, such a link may have been planted to have the file's
// target read or replaced.
PreferencesFile PreferencesFileAt(const QString& path);

// The file of the copy of the program in executableDir (ChoosePreferencesPath): beside it for
// a portable copy, else in ConfigHome(). An installed copy (bin/ beside share/almanix/) counts
// its folder as not writable, even where it is (root, a prefix of the user's).
PreferencesFile PreferencesFileFor(const QString& executableDir);

} // namespace almanix::platform
