// A small program for the signal tests: it runs an event loop with the termination handlers
// installed, says "ready", and on a signal ends through its normal exit path, saying so.

#include <QCoreApplication>
#include <cstdio>

#include "platform/session.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool exitPathRan = false;
    almanix::platform::InstallTerminationHandlers([&] {
        exitPathRan = true;
        QCoreApplication::quit();
    });
    std::printf("ready\n");
    std::fflush(stdout);
    const int code = QCoreApplication::exec();
    std::printf("%s\n", exitPathRan ? "normal exit" : "loop ended without the exit path");
    return code;
}
