// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminationsignals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace almanix::platform {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

// What the signal handler reads and writes: lock-free atomics only (async-signal-safe).
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
std::atomic<int> signalPipe{-1};     // the pipe's write end; -1 when nothing is installed
std::atomic<int> signalsReceived{0}; // since the handlers were installed
std::array<std::atomic<bool>, kSignals.size()> taken{}; // the signals whose action is ours

struct Installed {
    int readEnd = -1;
    int writeEnd = -1;
    QPointer<QSocketNotifier> notifier; // owned by the application object
    std::function<void()> onSignal;
    bool caught = false; // the signals were taken over (once per run)
    bool delivered = false;
};

Installed& installed() {
    static Installed state;
    return state;
}

void RestoreDefaultActions() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (taken[i].exchange(false))
            sigaction(kSignals[i], &action, nullptr);
    }
}

extern "C" void OnTerminationSignal(int signal) {
    // Only async-signal-safe work here: one byte into the pipe, and on the second signal the
    // default actions back, so that a third one ends a program whose exit hangs.
    const int savedErrno = errno;
    const int received = ++signalsReceived;
    const int fd = signalPipe;
    if (fd >= 0) {
        const char byte = static_cast<char>(signal);
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    if (received >= 2)
        RestoreDefaultActions();
    errno = savedErrno;
}

// Takes over the signals we handle, except one ignored when we came (nohup ignores SIGHUP).
void TakeSignals() {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    sigset_t unblock;
    sigemptyset(&unblock);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction current {};
        if (sigaction(kSignals[i], nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        if (sigaction(kSignals[i], &action, nullptr) == 0) {
            taken[i] = true;
            sigaddset(&unblock, kSignals[i]);
        }
    }
    // A mask inherited from the parent would hold them back for ever.
    pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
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
    if (state.onSignal)
        state.onSignal();
}

} // namespace

void CatchTerminationSignals() {
    Installed& state = installed();
    if (state.caught)
        return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    state.readEnd = fds[0];
    state.writeEnd = fds[1];
    signalPipe = state.writeEnd;
    state.caught = true;
    TakeSignals();
}

void InstallTerminationHandlers(std::function<void()> onSignal) {
    CatchTerminationSignals();
    Installed& state = installed();
    state.onSignal = std::move(onSignal);
    state.delivered = false;
    if (!state.notifier && state.readEnd >= 0) {
        // A signal that came before this point is already in the pipe: the loop sees it at once.
        state.notifier =
            new QSocketNotifier(state.readEnd, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(state.notifier, &QSocketNotifier::activated, state.notifier,
                         [] { OnPipeReadable(); });
    }
}

void UninstallTerminationHandlers() {
    RestoreDefaultActions();
    signalPipe = -1;
    signalsReceived = 0;
    Installed& state = installed();
    delete state.notifier.data();
    if (state.readEnd >= 0) {
        ::close(state.readEnd);
        ::close(state.writeEnd);
    }
    state = Installed{};
}

} // namespace almanix::platform
