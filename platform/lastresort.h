// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The end of a program that let an exception escape: one French line on stderr and a non-zero
// exit code, instead of an abort with a message in English.

#include <QString>

namespace almanix::platform {

// The exit code of a program ended by an unexpected exception (EX_SOFTWARE of sysexits.h).
inline constexpr int kInternalErrorExit = 70;

// "<program> : erreur interne : « what »" for the exception being handled, "<program> : mémoire
// insuffisante" for a failed allocation; call in a catch block.
QString InternalErrorMessage(const QString& program);

// Prints InternalErrorMessage on stderr and returns kInternalErrorExit; call in a catch block.
int ReportInternalError(const QString& program);

} // namespace almanix::platform
