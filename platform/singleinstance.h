#pragma once

// One copy of the program per user session: an exclusive lock on almanix.lock, held for the
// whole run. The kernel drops the lock when the process ends, however it ends.

#include <QString>

namespace almanix::platform {

// The folder of the lock: $XDG_RUNTIME_DIR when it is an absolute folder, else a 0700 folder of
// the user's under the temporary directory ("almanix-<uid>"), created when missing.
QString LockFolder();

class SingleInstanceLock {
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    enum class Outcome {
        Acquired,      // this is the only copy
        HeldByAnother, // another copy runs: end at once
        Unavailable,   // no safe place for the lock: run without it
    };

    // Takes the lock on folder/almanix.lock without waiting. An empty folder gives Unavailable.
    Outcome TryAcquire(const QString& folder);

private:
    int fd_ = -1;
};

} // namespace almanix::platform
