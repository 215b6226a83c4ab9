// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One copy of the program per user session: an exclusive lock on almanix.lock, held for the
// whole run. The kernel drops the lock when the process ends, however it ends.

#include <QString>

namespace almanix::platform {

// The folder of the lock: the first of $XDG_RUNTIME_DIR, "almanix-<uid>" under $TMPDIR (else
// /tmp) and "almanix" under $XDG_CACHE_HOME (else ~/.cache) that is a real folder of ours nobody
// else can enter and holds no almanix.lock but a plain file of ours; the last two are created
// (0700) when missing. Every copy makes the same choice, so a folder another user planted only
// moves the lock on. A folder whose second-start socket would have too long a path is passed
// over too, unless no other will do. Empty when none will do: run without the lock.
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
        NoDescriptor,  // no file can be opened now, by this process or in the whole system
    };

    // Takes the lock on folder/almanix.lock without waiting: never through a link, never on a
    // file that is not a plain file of ours. An empty folder gives Unavailable.
    Outcome TryAcquire(const QString& folder);

private:
    int m_fd = -1;
};

} // namespace almanix::platform
