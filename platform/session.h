#pragma once

// The end of the program by a termination signal.

#include <functional>

namespace almanix::platform {

// Runs onSignal on the GUI thread, from the event loop, when SIGTERM, SIGHUP or SIGINT arrives.
// It runs once; after it a further signal takes its default action, so that a second Ctrl+C
// still ends a program whose exit hangs. Call after the QApplication exists; a second call
// replaces the function.
void InstallTerminationHandlers(std::function<void()> onSignal);

} // namespace almanix::platform
