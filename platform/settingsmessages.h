// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What went wrong with the settings file, in the French words the error box and
// almanix-sheet show.

#include <QString>

#include "settings/problem.h"

namespace almanix::platform {

QString SettingsMessage(const Problem& problem);

// Why a file could not be read or written, in a few French words ("disque plein"); empty when
// the plain fact says enough.
QString FileFaultReason(FileFault cause);

// A bound of the rate as French text: "0,00001", "1 000 000".
QString FrenchRateBound(double bound);

// The message of a text that is not a number (a rate, an amount).
QString NotANumberMessage(const QString& text);

} // namespace almanix::platform
