#include "platform/singleinstance.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sessionenvironment.h"

namespace almanix::platform {
namespace {

// True when path is a real folder (not a link) of ours that nobody else can enter.
bool IsPrivateFolder(const QByteArray& path) {
    struct stat st {};
    if (lstat(path.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

} // namespace

QString LockFolder() {
    const QString runtime = SessionVariable(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QDir(runtime).exists())
        return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/almanix-%1").arg(geteuid());
    const QByteArray path = QFile::encodeName(own);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(path) ? own : QString();
}

SingleInstanceLock::~SingleInstanceLock() {
    if (fd_ >= 0)
        close(fd_);
}

SingleInstanceLock::Outcome SingleInstanceLock::TryAcquire(const QString& folder) {
    if (folder.isEmpty())
        return Outcome::Unavailable;
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/almanix.lock"));
    // Close-on-exec: the programs started from the menu must not keep the lock alive.
    const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Outcome::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Unavailable;
    }
    if (fd_ >= 0)
        close(fd_);
    fd_ = fd;
    return Outcome::Acquired;
}

} // namespace almanix::platform
