#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sessionenvironment.h"
#include "platform/singleinstance.h"

namespace almanix::platform {
namespace {

using Outcome = SingleInstanceLock::Outcome;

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

TEST(SingleInstanceLock, FolderFromTheRuntimeDirElseAPrivateTempFolder) {
    QTemporaryDir runtime;
    QProcessEnvironment env;
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    SetSessionEnvironment(env);
    EXPECT_EQ(LockFolder(), runtime.path());

    SetSessionEnvironment(QProcessEnvironment());
    const QString own = LockFolder();
    ResetSessionEnvironment();
    EXPECT_EQ(own, QDir::tempPath() + QString("/almanix-%1").arg(geteuid()));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(own).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(SingleInstanceLock, AFolderOthersCanEnterIsRefused) {
    // The temporary folder is named after the user; one open to others is not used.
    const QString own = QDir::tempPath() + QString("/almanix-%1").arg(geteuid());
    SetSessionEnvironment(QProcessEnvironment());
    ASSERT_FALSE(LockFolder().isEmpty());
    ASSERT_EQ(chmod(QFile::encodeName(own).constData(), 0777), 0);
    EXPECT_TRUE(LockFolder().isEmpty());
    ASSERT_EQ(chmod(QFile::encodeName(own).constData(), 0700), 0);
    ResetSessionEnvironment();
}

} // namespace
} // namespace almanix::platform
