// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Standard input, output and error as a program started by a launcher may lack them.

namespace almanix::platform {

// Opens /dev/null, read only, on those of descriptors 0, 1 and 2 that are closed, so that no
// pipe, socket or file opened later takes their place and receives what is meant for stderr;
// writing to them still fails (EBADF), as it did while they were closed. Call first in main.
void OpenMissingStandardStreams();

} // namespace almanix::platform
