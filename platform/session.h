#pragma once

// The end of the program by a termination signal.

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

} // namespace almanix::platform
