// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop's own programs for the menu's quick jobs (date and time settings, calculator,
// text editor): a fixed list per job, the first one found on PATH wins, started detached with a
// fixed argument list and no shell.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace almanix::platform {

enum class QuickProgram { DateTimeSettings, Calculator, TextEditor };

// True when a program for the job is on PATH (the menu item is disabled otherwise).
bool IsAvailable(QuickProgram job);
// Starts the first program found for the job, detached, without a shell; a failure is silent.
void Start(QuickProgram job);

// A program tried for a job: the name looked up on PATH and its fixed arguments.
struct ProgramCandidate {
    QString name;
    QStringList arguments;
};

// A program found for a job: its absolute path and its arguments.
struct ProgramLaunch {
    QString program;
    QStringList arguments;
};

// The programs tried for a job, in order of preference.
QList<ProgramCandidate> Candidates(QuickProgram job);

// The first candidate found as an executable file in the absolute directories of searchPath
// (a PATH value; empty and relative entries are ignored so the working folder never decides).
std::optional<ProgramLaunch> FindProgram(QuickProgram job, const QString& searchPath);

// Starts a program detached, in the home folder, with SessionEnvironment(); true when started.
bool StartDetached(const ProgramLaunch& launch);

// What Start() calls to start a program; tests install their own. An empty function restores
// StartDetached.
using ProgramStarter = std::function<bool(const ProgramLaunch&)>;
void SetProgramStarter(ProgramStarter starter);

} // namespace almanix::platform
