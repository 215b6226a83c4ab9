#include "platform/terminationsignals.h"

#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

#include "platform/session.h"
#include "testsupport.h"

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

    // The exit path runs once; a further signal would take its default action.
    struct sigaction now {};
    ASSERT_EQ(sigaction(GetParam(), nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(calls, 1);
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

} // namespace
} // namespace almanix::platform
