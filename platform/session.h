#pragma once

// The desktop session: restart once at the next logon, and the termination signals.

#include <functional>

namespace almanix::platform {

// Registers the running executable to start once at the next logon: the XDG autostart entry
// almanix.desktop, marked as ours and written atomically. An entry of that name that the user
// made is left as it is (it already says what happens at logon). Returns false when the entry
// cannot be written.
bool RegisterRestartAtNextLogon();

// Removes our own autostart entry, so that a registration serves once. Call at each start.
void RemoveOwnAutostartEntry();

// Runs onSignal on the GUI thread, from the event loop, when SIGTERM, SIGHUP or SIGINT arrives.
// It runs once; after it a further signal takes its default action, so that a second Ctrl+C
// still ends a program whose exit hangs. Call after the QApplication exists; a second call
// replaces the function.
void InstallTerminationHandlers(std::function<void()> onSignal);

} // namespace almanix::platform
