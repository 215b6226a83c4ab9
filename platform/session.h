#pragma once

// The desktop session: restart once at the next logon, and the termination signals.

#include <functional>

namespace almanix::platform {

// Registers the running executable to start once at the next logon (XDG autostart entry).
// Returns false when the entry cannot be written.
bool RegisterRestartAtNextLogon();

// Removes our own autostart entry, so that a registration serves once.
void RemoveOwnAutostartEntry();

// Runs onSignal on the GUI thread when SIGTERM, SIGHUP or SIGINT arrives. Call once, after
// the QApplication exists.
void InstallTerminationHandlers(std::function<void()> onSignal);

} // namespace almanix::platform
