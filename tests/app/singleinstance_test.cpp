// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sessionenvironment.h"
#include "platform/singleinstance.h"

namespace almanix::platform {
namespace {

using Outcome = SingleInstanceLock::Outcome;

QByteArray Path(const QString& path) {
    return QFile::encodeName(path);
}

mode_t ModeOf(const QString& path) {
    struct stat st {};
    return lstat(Path(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A system call of a test's set-up that must succeed.
void Ok(int result) {
    EXPECT_EQ(result, 0) << std::strerror(errno);
}

TEST(SingleInstanceLock, OneHolderAtATimeAndFreedWhenItEnds) {
    QTemporaryDir dir;
    auto first = std::make_unique<SingleInstanceLock>();
    EXPECT_EQ(first->TryAcquire(dir.path()), Outcome::Acquired);
    SingleInstanceLock second;
    EXPECT_EQ(second.TryAcquire(dir.path()), Outcome::HeldByAnother);
    // A copy that ended (or crashed) leaves no lock behind.
    first.reset();
    EXPECT_EQ(second.TryAcquire(dir.path()), Outcome::Acquired);
    EXPECT_EQ(SingleInstanceLock().TryAcquire(QString()), Outcome::Unavailable);
    EXPECT_EQ(SingleInstanceLock().TryAcquire(dir.filePath("missing")), Outcome::Unavailable);
}

// A session of its own: a runtime folder, a temporary folder like /tmp and a home, all in a
// temporary folder; the session environment names them.
struct Session {
    Session() {
        EXPECT_TRUE(root.isValid());
        for (const char* sub : {"run", "tmp", "home", "elsewhere"})
            EXPECT_TRUE(QDir(root.path()).mkdir(QString::fromLatin1(sub)));
        EXPECT_EQ(chmod(Path(run()).constData(), 0700), 0);
        EXPECT_EQ(chmod(Path(tmp()).constData(), 01777), 0);
        env.insert("XDG_RUNTIME_DIR", run());
        env.insert("TMPDIR", tmp());
        env.insert("HOME", home());
        Apply();
    }
    ~Session() {
        for (const int fd : held)
            close(fd);
        ResetSessionEnvironment();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Apply() { SetSessionEnvironment(env); }

    QString run() const { return root.filePath("run"); }
    QString tmp() const { return root.filePath("tmp"); }
    QString home() const { return root.filePath("home"); }
    QString elsewhere() const { return root.filePath("elsewhere"); }
    QString ownTemp() const { return tmp() + QString("/almanix-%1").arg(geteuid()); }
    QString cache() const { return home() + "/.cache/almanix"; }

    // Another user's copy holding the lock on the file at path (as root: chowned to nobody).
    void HoldAsAnother(const QString& path) {
        const int fd = open(Path(path).constData(), O_RDWR | O_CREAT, 0666);
        ASSERT_GE(fd, 0);
        held.push_back(fd);
        ASSERT_EQ(fchown(fd, 65534, 65534), 0);
        ASSERT_EQ(fchmod(fd, 0666), 0);
        ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    }

    QTemporaryDir root;
    QProcessEnvironment env;
    std::vector<int> held;
};

// With every descriptor the process may have in use, the lock says so instead of passing for a
// folder without a safe place.
TEST(SingleInstanceLock, NoDescriptorLeftIsSaidAsSuch) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // The next descriptor the process would get is the first beyond the limit.
    const int next = dup(0);
    ASSERT_GE(next, 0);
    close(next);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(next);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    const Outcome outcome = SingleInstanceLock().TryAcquire(dir.path());
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(outcome, Outcome::NoDescriptor);
}
TEST(LockFolders, TheRuntimeFolderElseAPrivateTempFolderElseTheCache) {
    Session t;
    EXPECT_EQ(LockFolder().toStdString(), t.run().toStdString());

    t.env.remove("XDG_RUNTIME_DIR");
    t.Apply();
    EXPECT_EQ(LockFolder().toStdString(), t.ownTemp().toStdString());
    EXPECT_EQ(ModeOf(t.ownTemp()), 0700u);

    // That one spoilt: $XDG_CACHE_HOME/almanix, made for the purpose.
    ASSERT_EQ(chmod(Path(t.ownTemp()).constData(), 0755), 0);
    t.env.insert("XDG_CACHE_HOME", t.root.filePath("cachehome"));
    t.Apply();
    EXPECT_EQ(LockFolder().toStdString(), t.root.filePath("cachehome/almanix").toStdString());
    EXPECT_EQ(ModeOf(t.root.filePath("cachehome/almanix")), 0700u);
}

// A folder deep enough that the second-start socket in it would pass the 107 bytes a local
// socket's path may have.
QString DeepFolder(const QString& under) {
    const QString deep = under + QStringLiteral("/") + QString(100, QLatin1Char('d'));
    EXPECT_TRUE(QDir().mkpath(deep));
    EXPECT_EQ(chmod(Path(deep).constData(), 0700), 0);
    return deep;
}

// The runtime folder too deep for the channel's socket: the lock goes on to the next folder,
// where a second start can still be answered; with every folder too deep, the first one.
TEST(LockFolders, AFolderTooDeepForTheSocketIsPassedOver) {
    Session t;
    t.env.insert("XDG_RUNTIME_DIR", DeepFolder(t.run()));
    t.Apply();
    EXPECT_EQ(LockFolder().toStdString(), t.ownTemp().toStdString());

    t.env.insert("TMPDIR", DeepFolder(t.tmp()));
    t.env.insert("XDG_CACHE_HOME", DeepFolder(t.home()));
    t.Apply();
    EXPECT_EQ(LockFolder().toStdString(), DeepFolder(t.run()).toStdString());
}

// Folders and lock files another user planted, or that others can enter, are passed over: the
// lock moves on to the next place, the same for every copy, and another user's lock never
// stops our start.
TEST(LockFolders, HostileLockFolders) {
    enum class Where { InRun, InTemp, InCache, Nowhere };
    using enum Where;
    const struct {
        const char* what;
        bool asRoot; // makes files of another user
        std::function<void(Session&)> spoil;
        Where expected;
    } cases[] = {
        {"runtime folder open to others", false,
         [](Session& t) { Ok(chmod(Path(t.run()).constData(), 0755)); }, InTemp},
        {"runtime folder a link to a private folder", false,
         [](Session& t) {
             Ok(chmod(Path(t.elsewhere()).constData(), 0700));
             t.env.insert("XDG_RUNTIME_DIR", t.root.filePath("runlink"));
             Ok(symlink(Path(t.elsewhere()).constData(),
                        Path(t.root.filePath("runlink")).constData()));
         },
         InTemp},
        {"runtime folder of another user", true,
         [](Session& t) { Ok(chown(Path(t.run()).constData(), 65534, 65534)); }, InTemp},
        {"lock file a link", false,
         [](Session& t) {
             QFile(t.elsewhere() + "/target").open(QIODevice::WriteOnly);
             Ok(symlink(Path(t.elsewhere() + "/target").constData(),
                        Path(t.run() + "/almanix.lock").constData()));
         },
         InTemp},
        {"lock file a folder", false, [](Session& t) { QDir(t.run()).mkdir("almanix.lock"); },
         InTemp},
        {"lock file a pipe", false,
         [](Session& t) { Ok(mkfifo(Path(t.run() + "/almanix.lock").constData(), 0600)); }, InTemp},
        {"lock file of another user, who holds it", true,
         [](Session& t) { t.HoldAsAnother(t.run() + "/almanix.lock"); }, InTemp},
        {"temp folder open to others", false,
         [](Session& t) {
             t.env.remove("XDG_RUNTIME_DIR");
             Ok(mkdir(Path(t.ownTemp()).constData(), 0700));
             Ok(chmod(Path(t.ownTemp()).constData(), 0777));
         },
         InCache},
        {"temp folder a link", false,
         [](Session& t) {
             t.env.remove("XDG_RUNTIME_DIR");
             Ok(chmod(Path(t.elsewhere()).constData(), 0700));
             Ok(symlink(Path(t.elsewhere()).constData(), Path(t.ownTemp()).constData()));
         },
         InCache},
        {"temp folder and lock of another user, who holds it", true,
         [](Session& t) {
             t.env.remove("XDG_RUNTIME_DIR");
             Ok(mkdir(Path(t.ownTemp()).constData(), 0777));
             Ok(chmod(Path(t.ownTemp()).constData(), 0777));
             Ok(chown(Path(t.ownTemp()).constData(), 65534, 65534));
             t.HoldAsAnother(t.ownTemp() + "/almanix.lock");
         },
         InCache},
        {"every place spoilt", false,
         [](Session& t) {
             Ok(chmod(Path(t.run()).constData(), 0777));
             Ok(mkdir(Path(t.ownTemp()).constData(), 0700));
             Ok(chmod(Path(t.ownTemp()).constData(), 0777));
             QDir().mkpath(t.cache());
             Ok(chmod(Path(t.cache()).constData(), 0755));
         },
         Nowhere},
    };
    for (const auto& c : cases) {
        if (c.asRoot && geteuid() != 0) {
            std::printf("skipped without root: %s\n", c.what);
            continue;
        }
        Session t;
        c.spoil(t);
        t.Apply();

        const QString expected[] = {t.run(), t.ownTemp(), t.cache(), QString()};
        const QString folder = LockFolder();
        EXPECT_EQ(folder.toStdString(),
                  expected[static_cast<std::size_t>(c.expected)].toStdString())
            << c.what;
        SingleInstanceLock first;
        const Outcome taken = first.TryAcquire(folder);
        EXPECT_EQ(taken, c.expected == Nowhere ? Outcome::Unavailable : Outcome::Acquired)
            << c.what;
        if (taken != Outcome::Acquired)
            continue;
        EXPECT_EQ(ModeOf(folder) & 077, 0u) << c.what;
        // A second copy makes the same choice and finds the first.
        EXPECT_EQ(SingleInstanceLock().TryAcquire(LockFolder()), Outcome::HeldByAnother) << c.what;
    }
}

} // namespace
} // namespace almanix::platform
