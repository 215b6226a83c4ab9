// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/standardstreams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace almanix::platform {

void OpenMissingStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open gives the lowest free descriptor: this one, since those below it are open. Read
        // only: a write to a closed output still fails, and the program can tell its output was
        // lost.
        const int opened = open("/dev/null", O_RDONLY);
        if (opened != fd && opened >= 0)
            close(opened);
    }
}

} // namespace almanix::platform
