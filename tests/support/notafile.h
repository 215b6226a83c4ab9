// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What may stand where a file of the program is expected and is not a regular file: a named
// pipe, a link to a device that never ends, a folder. Each maker plants it at a path.

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>

#include <functional>
#include <vector>

namespace almanix::testing {

struct NotAFile {
    const char* name;
    std::function<bool(const QByteArray& path)> make;
};

inline std::vector<NotAFile> NotAFileCases() {
    return {
        {"named pipe", [](const QByteArray& p) { return ::mkfifo(p.constData(), 0600) == 0; }},
        {"link to /dev/zero",
         [](const QByteArray& p) { return ::symlink("/dev/zero", p.constData()) == 0; }},
        {"link to /dev/urandom",
         [](const QByteArray& p) { return ::symlink("/dev/urandom", p.constData()) == 0; }},
        {"folder", [](const QByteArray& p) { return ::mkdir(p.constData(), 0700) == 0; }},
    };
}

} // namespace almanix::testing
