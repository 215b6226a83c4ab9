#include "platform/terminationsignals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/session.h"

namespace almanix::platform {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe's write end, used by the signal handler; -1 when nothing is installed.
volatile sig_atomic_t signalPipe = -1;

struct Installed {
    int readEnd = -1;
    int writeEnd = -1;
    QPointer<QSocketNotifier> notifier; // owned by the application object
    std::function<void()> onSignal;
    bool delivered = false;
};

Installed& installed() {
    static Installed state;
    return state;
}

extern "C" void OnTerminationSignal(int signal) {
    // Only async-signal-safe work here: one byte into the pipe.
    const int savedErrno = errno;
    const int fd = signalPipe;
    if (fd >= 0) {
        const char byte = static_cast<char>(signal);
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

// Sets the action of the signals we handle; a signal ignored when we took it over (nohup ignores
// SIGHUP) is left ignored.
void SetDisposition(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}

void Drain(int fd) {
    char buffer[64];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
}

void OnPipeReadable() {
    Installed& state = installed();
    Drain(state.readEnd);
    if (state.delivered)
        return;
    state.delivered = true;
    // The exit path runs once. Should it hang, a second signal ends the process at once.
    SetDisposition(SIG_DFL);
    if (state.onSignal)
        state.onSignal();
}

} // namespace

void InstallTerminationHandlers(std::function<void()> onSignal) {
    Installed& state = installed();
    state.onSignal = std::move(onSignal);
    state.delivered = false;
    if (state.readEnd < 0) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        state.readEnd = fds[0];
        state.writeEnd = fds[1];
    }
    if (!state.notifier) {
        state.notifier =
            new QSocketNotifier(state.readEnd, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(state.notifier, &QSocketNotifier::activated, state.notifier,
                         [] { OnPipeReadable(); });
    }
    signalPipe = state.writeEnd;
    SetDisposition(OnTerminationSignal);
}

void UninstallTerminationHandlers() {
    SetDisposition(SIG_DFL);
    signalPipe = -1;
    Installed& state = installed();
    delete state.notifier.data();
    if (state.readEnd >= 0) {
        ::close(state.readEnd);
        ::close(state.writeEnd);
    }
    state = Installed{};
}

} // namespace almanix::platform
