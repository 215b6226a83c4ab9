// SPDX-License-Identifier: GPL-3.0-or-later
// A small program for the signal tests: it runs an event loop with the termination handlers
// installed, says "ready", and on a signal ends through its normal exit path, then saves (as the
// tray program does after its loop) and says so.
//   terminationprobe [early | second | third]
//   early:  SIGTERM comes before the application object exists;
//   second: one more SIGTERM comes during the saving;
//   third:  two more come during the saving.

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/terminationsignals.h"

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    almanix::platform::CatchTerminationSignals();
    if (std::strcmp(mode, "early") == 0)
        std::raise(SIGTERM);

    QCoreApplication app(argc, argv);
    bool exitPathRan = false;
    almanix::platform::InstallTerminationHandlers([&] {
        exitPathRan = true;
        QCoreApplication::quit();
    });
    std::printf("ready\n");
    std::fflush(stdout);
    const int code = QCoreApplication::exec();

    if (std::strcmp(mode, "second") == 0 || std::strcmp(mode, "third") == 0)
        std::raise(SIGTERM);
    if (std::strcmp(mode, "third") == 0)
        std::raise(SIGTERM);
    std::printf("%s\n", exitPathRan ? "normal exit" : "loop ended without the exit path");
    return code;
}
