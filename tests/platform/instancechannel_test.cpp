// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/instancechannel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/testsupport.h"

namespace almanix::platform {
namespace {

using almanix::testing::TestApplication;
using almanix::testing::WaitFor;

// The second start blocks on its answer: it runs on a thread of its own while the test's event
// loop serves the running copy's side.
std::future<bool> SecondStart(const QString& folder, const QString& token, int timeoutMs = 3000) {
    return std::async(std::launch::async,
                      [=] { return RequestDaySheet(folder, token, timeoutMs); });
}

bool Answered(std::future<bool>& request) {
    const bool ready = WaitFor(
        [&] { return request.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return ready && request.get();
}

mode_t ModeOf(const QString& path) {
    struct stat st {};
    lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// Sends bytes to the channel as any local program could, and returns what comes back before
// the channel hangs up (nullopt when it never does).
std::optional<QByteArray> Exchange(const QString& socketPath, const QByteArray& bytes) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return std::nullopt;
    }
    send(fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
    QByteArray answer;
    const bool hungUp = WaitFor([&] {
        char buffer[64];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got > 0)
            answer.append(buffer, got);
        return got == 0 || (got < 0 && errno != EAGAIN);
    });
    close(fd);
    return hungUp ? std::optional<QByteArray>(answer) : std::nullopt;
}

class Channel : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(chmod(QFile::encodeName(m_dir.path()).constData(), 0700), 0);
    }
    QTemporaryDir m_dir;
};

TEST_F(Channel, ASecondStartReachesTheRunningCopyWithItsToken) {
    InstanceChannel channel;
    ASSERT_TRUE(channel.listen(m_dir.path()));
    QSignalSpy requested(&channel, &InstanceChannel::daySheetRequested);
    EXPECT_EQ(ModeOf(QFileInfo(ChannelSocketPath(m_dir.path())).path()), 0700u);
    EXPECT_EQ(ModeOf(ChannelSocketPath(m_dir.path())) & 0777, 0600u);

    auto first = SecondStart(m_dir.path(), QStringLiteral("sway-token_42"));
    EXPECT_TRUE(Answered(first));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toString(), "sway-token_42");

    auto second = SecondStart(m_dir.path(), QString());
    EXPECT_TRUE(Answered(second));
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(requested.at(1).at(0).toString(), "");
}

TEST_F(Channel, ASocketLeftByAnEndedCopyIsReplaced) {
    {
        InstanceChannel ended;
        ASSERT_TRUE(ended.listen(m_dir.path()));
    }
    // A copy killed outright leaves its socket file behind.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ChannelSocketPath(m_dir.path())).path()));
    QFile stale(ChannelSocketPath(m_dir.path()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    InstanceChannel channel;
    ASSERT_TRUE(channel.listen(m_dir.path()));
    QSignalSpy requested(&channel, &InstanceChannel::daySheetRequested);
    auto request = SecondStart(m_dir.path(), QString());
    EXPECT_TRUE(Answered(request));
    EXPECT_EQ(requested.count(), 1);
}

TEST_F(Channel, OnlyAPrivateFolderIsUsed) {
    const QString channelFolder = QFileInfo(ChannelSocketPath(m_dir.path())).path();
    ASSERT_TRUE(QDir().mkpath(channelFolder));
    ASSERT_EQ(chmod(QFile::encodeName(channelFolder).constData(), 0770), 0);
    InstanceChannel channel;
    EXPECT_FALSE(channel.listen(m_dir.path()));
    EXPECT_FALSE(RequestDaySheet(m_dir.path(), QString(), 200));

    // A link to a folder elsewhere is not ours either.
    ASSERT_TRUE(QDir(channelFolder).removeRecursively());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), channelFolder));
    EXPECT_FALSE(channel.listen(m_dir.path()));
    EXPECT_FALSE(InstanceChannel().listen(QString()));
}

TEST_F(Channel, WithNobodyListeningTheSecondStartGivesUpInTime) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(RequestDaySheet(m_dir.path(), QString(), 300));
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST_F(Channel, AnythingElseThanTheRequestIsRefused) {
    InstanceChannel channel;
    ASSERT_TRUE(channel.listen(m_dir.path()));
    QSignalSpy requested(&channel, &InstanceChannel::daySheetRequested);
    for (const QByteArray& line :
         {QByteArray("quit\n"), QByteArray("show-day-sheet-now\n"), QByteArray(600, 'x')}) {
        SCOPED_TRACE(line.left(20).toStdString());
        const auto answer = Exchange(ChannelSocketPath(m_dir.path()), line);
        ASSERT_TRUE(answer.has_value()) << "the channel kept the connection";
        EXPECT_EQ(*answer, "");
    }
    EXPECT_EQ(requested.count(), 0);
    // The channel still serves after them.
    EXPECT_EQ(Exchange(ChannelSocketPath(m_dir.path()), "show-day-sheet\n"), QByteArray("ok\n"));
    EXPECT_EQ(requested.count(), 1);
}

TEST(ActivationToken, OnlyPrintableAsciiWithoutSpacesPasses) {
    const struct {
        QByteArray token;
        QString expected;
    } cases[] = {
        {"b7f1c2d4-0e5a_token:1", "b7f1c2d4-0e5a_token:1"},
        {"", ""},
        {"two words", ""},
        {"line\nbreak", ""},
        {"caf\xc3\xa9", ""},
        {QByteArray(255, 'a'), QString(255, u'a')},
        {QByteArray(256, 'a'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token.left(20).toStdString());
        EXPECT_EQ(SanitisedActivationToken(c.token), c.expected);
    }
}

} // namespace
} // namespace almanix::platform
