// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The environment the program reads (PATH, XDG_CONFIG_HOME, DISPLAY ...) and hands to the
// programs it starts: the process's own unless a test installed another.

#include <QProcessEnvironment>
#include <QString>

namespace almanix::platform {

// The environment in force now.
QProcessEnvironment SessionEnvironment();
// Installs env in place of the process environment (for tests).
void SetSessionEnvironment(const QProcessEnvironment& env);
// Goes back to the process environment.
void ResetSessionEnvironment();

// One variable of SessionEnvironment() (empty when unset).
QString SessionVariable(const QString& name);

// A base folder of the XDG rule: the variable's value when it is an absolute path, else
// homeRelative under $HOME (or the user's home when HOME is unset): "XDG_STATE_HOME" and
// ".local/state".
QString XdgBaseFolder(const QString& variable, const QString& homeRelative);

} // namespace almanix::platform
