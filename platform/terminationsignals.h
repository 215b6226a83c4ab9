// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The end of the program by a termination signal: SIGTERM, SIGHUP and SIGINT turned into a call
// on the GUI thread (self-pipe and socket notifier), so that they end the program through its
// normal exit path.

#include <functional>

namespace almanix::platform {

// Catches SIGTERM, SIGHUP and SIGINT from now on and keeps them for the exit path of
// InstallTerminationHandlers. Call first in main, before the application object exists. A signal
// ignored at that moment (nohup) stays ignored; one blocked by an inherited mask is let through.
void CatchTerminationSignals();

// Runs onSignal on the GUI thread, from the event loop, when SIGTERM, SIGHUP or SIGINT arrives,
// or as soon as the loop runs when one came earlier. It runs once. A second signal is absorbed,
// so that the exit path's saving ends; a third takes its default action, so a hung exit can
// still be stopped. Call after the QApplication exists; a second call replaces the function.
void InstallTerminationHandlers(std::function<void()> onSignal);

// Restores the default action of the three signals, forgets the signals received and drops the
// handler (for tests).
void UninstallTerminationHandlers();

} // namespace almanix::platform
