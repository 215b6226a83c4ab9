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
