// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system's errors in French words of the program's own: strerror speaks the C library's
// language, English under most sessions.

#include <QString>

namespace almanix::platform {

// The French words for errno value error; "erreur système n° N" for an uncommon one.
QString SystemErrorText(int error);

} // namespace almanix::platform
