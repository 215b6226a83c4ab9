// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program speaks French whatever the user's language, Qt's own texts included, and reads
// and prints numbers with "." whatever the user's locale.

class QCoreApplication;

namespace almanix {

// Loads Qt's French translation into app (silently nothing when it is not installed).
// Returns true when it was found.
bool InstallFrenchTranslation(QCoreApplication& app);

// Puts the C library's numbers back on the C locale (QCoreApplication set them to the
// user's), so that "." is the decimal separator everywhere in the process.
void UsePointForNumbers();

} // namespace almanix
