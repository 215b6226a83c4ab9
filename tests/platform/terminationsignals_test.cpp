// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminationsignals.h"

#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

#include "support/testsupport.h"

namespace almanix::platform {
namespace {

using almanix::testing::TestApplication;
using almanix::testing::WaitFor;

class TerminationSignals : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { TestApplication(); }
    void TearDown() override { UninstallTerminationHandlers(); }
};

TEST_P(TerminationSignals, TheCallbackRunsOnceOnTheEventLoop) {
    int calls = 0;
    bool onGuiThread = false;
    InstallTerminationHandlers([&] {
        ++calls;
        onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });

    ASSERT_EQ(std::raise(GetParam()), 0);
    EXPECT_EQ(calls, 0) << "the callback must not run inside the signal handler";
    ASSERT_TRUE(WaitFor([&] { return calls > 0; }, 5000));
    EXPECT_TRUE(onGuiThread);

    // The exit path runs once. A second signal is absorbed (the exit path may be saving); after
    // it a third would take its default action.
    struct sigaction now {};
    ASSERT_EQ(sigaction(GetParam(), nullptr, &now), 0);
    EXPECT_NE(now.sa_handler, SIG_DFL);
    ASSERT_EQ(std::raise(GetParam()), 0);
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(sigaction(GetParam(), nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(EachSignal, TerminationSignals,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT));

// Started under nohup: SIGHUP stays ignored, SIGTERM still ends the program.
TEST(TerminationSignalsUnderNohup, ASignalIgnoredAtStartStaysIgnored) {
    TestApplication();
    ASSERT_NE(std::signal(SIGHUP, SIG_IGN), SIG_ERR);
    struct Restore {
        ~Restore() {
            UninstallTerminationHandlers();
            std::signal(SIGHUP, SIG_DFL); // children would inherit the ignored signal
        }
    } restore;
    int calls = 0;
    InstallTerminationHandlers([&] { ++calls; });
    ASSERT_EQ(std::raise(SIGHUP), 0);
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(WaitFor([&] { return calls == 1; }, 5000));
}

class TerminationExit : public ::testing::TestWithParam<int> {};

// A real process ends through its normal exit path with code 0.
TEST_P(TerminationExit, TheProgramEndsNormallyWithCodeZero) {
    TestApplication();
    QProcess probe;
    probe.start(QStringLiteral(ALMANIX_TERMINATION_PROBE), {});
    ASSERT_TRUE(probe.waitForStarted(10000));
    while (!probe.canReadLine() && probe.waitForReadyRead(20000)) {
    }
    ASSERT_EQ(probe.readLine().trimmed(), "ready");

    ASSERT_EQ(::kill(static_cast<pid_t>(probe.processId()), GetParam()), 0);
    ASSERT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(probe.readAllStandardOutput().trimmed(), "normal exit");
}

INSTANTIATE_TEST_SUITE_P(EachSignal, TerminationExit, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

struct ProbeRun {
    QProcess::ExitStatus status;
    int code; // the exit code, or the signal that ended the probe
    QByteArray output;
};

// Runs the probe in a mode; with signal, sends it once the probe is ready.
ProbeRun RunProbe(const QString& mode, int signal = 0) {
    TestApplication();
    QProcess probe;
    probe.start(QStringLiteral(ALMANIX_TERMINATION_PROBE), {mode});
    EXPECT_TRUE(probe.waitForStarted(10000));
    while (!probe.canReadLine() && probe.waitForReadyRead(20000)) {
    }
    EXPECT_EQ(probe.readLine().trimmed(), "ready");
    if (signal) {
        EXPECT_EQ(::kill(static_cast<pid_t>(probe.processId()), signal), 0);
    }
    EXPECT_TRUE(probe.waitForFinished(20000));
    return {probe.exitStatus(), probe.exitCode(), probe.readAllStandardOutput().trimmed()};
}

// A signal before the application object exists waits for the loop, then takes the exit path.
TEST(TerminationTiming, ASignalBeforeTheLoopTakesTheExitPathOnceItRuns) {
    const ProbeRun run = RunProbe(QStringLiteral("early"));
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.output, "normal exit");
}

// A second signal while the exit path saves lets the saving end; a third ends the program.
TEST(TerminationTiming, ASecondSignalLetsTheSavingEndAThirdStopsIt) {
    const ProbeRun second = RunProbe(QStringLiteral("second"), SIGINT);
    EXPECT_EQ(second.status, QProcess::NormalExit);
    EXPECT_EQ(second.code, 0);
    EXPECT_EQ(second.output, "normal exit");

    const ProbeRun third = RunProbe(QStringLiteral("third"), SIGHUP);
    EXPECT_EQ(third.status, QProcess::CrashExit);
    EXPECT_TRUE(third.output.isEmpty()) << third.output.toStdString();
}

// A parent that started us with the signals blocked would keep them from us for ever.
TEST(TerminationTiming, ASignalBlockedByTheParentStillEndsTheProgram) {
    TestApplication();
    QProcess probe;
    probe.setChildProcessModifier([] {
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGTERM);
        sigprocmask(SIG_BLOCK, &blocked, nullptr);
    });
    probe.start(QStringLiteral(ALMANIX_TERMINATION_PROBE), {});
    ASSERT_TRUE(probe.waitForStarted(10000));
    ASSERT_EQ(::kill(static_cast<pid_t>(probe.processId()), SIGTERM), 0);
    ASSERT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(probe.readAllStandardOutput(), "ready\nnormal exit\n");
}

} // namespace
} // namespace almanix::platform
