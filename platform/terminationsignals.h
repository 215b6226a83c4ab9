#pragma once

// SIGTERM, SIGHUP and SIGINT turned into a call on the GUI thread (self-pipe and socket
// notifier), so that they end the program through its normal exit path.

namespace almanix::platform {

// Restores the default action of the three signals, forgets the signals received and drops the
// handler (for tests).
void UninstallTerminationHandlers();

} // namespace almanix::platform
