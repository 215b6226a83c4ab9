// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/singleinstance.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/instancechannel.h"
#include "platform/privatefolder.h"
#include "platform/sessionenvironment.h"

namespace almanix::platform {
namespace {

const QString kLockName = QStringLiteral("almanix.lock");

// True for a plain file of ours: not a link, a folder or a pipe, not someone else's.
bool IsOwnPlainFile(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_uid == geteuid();
}

// True when the lock file in folder is missing or a plain file of ours.
bool HoldsNoStrangeLock(const QString& folder) {
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(kLockName));
    struct stat st {};
    if (lstat(path.constData(), &st) != 0)
        return errno == ENOENT;
    return IsOwnPlainFile(st);
}

// An absolute, clean form of a folder named by the environment, or empty.
QString AbsoluteFolder(const QString& path) {
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

// folder, when it is (or, with create, has just been made) a private folder fit for the lock.
QString Usable(const QString& folder, bool create) {
    const bool isPrivate = create ? MakePrivateFolder(folder) : IsPrivateFolder(folder);
    return isPrivate && HoldsNoStrangeLock(folder) ? folder : QString();
}

} // namespace

QString LockFolder() {
    // The first usable folder whose channel socket has a path the system takes; else the first
    // usable one, where the lock works without the channel.
    QString usableOnly;
    const auto choose = [&usableOnly](const QString& folder) {
        if (folder.isEmpty())
            return false;
        if (ChannelSocketFits(folder))
            return true;
        if (usableOnly.isEmpty())
            usableOnly = folder;
        return false;
    };
    // The session's own folder; it is never made here.
    if (QString f =
            Usable(AbsoluteFolder(SessionVariable(QStringLiteral("XDG_RUNTIME_DIR"))), false);
        choose(f))
        return f;
    QString temp = AbsoluteFolder(SessionVariable(QStringLiteral("TMPDIR")));
    if (temp.isEmpty())
        temp = QStringLiteral("/tmp");
    if (QString f = Usable(temp + QStringLiteral("/almanix-%1").arg(geteuid()), true); choose(f))
        return f;
    QString cache = AbsoluteFolder(SessionVariable(QStringLiteral("XDG_CACHE_HOME")));
    if (cache.isEmpty()) {
        const QString home = AbsoluteFolder(SessionVariable(QStringLiteral("HOME")));
        if (!home.isEmpty())
            cache = home + QStringLiteral("/.cache");
    }
    if (!cache.isEmpty()) {
        QDir().mkpath(cache); // as any program's cache would
        if (QString f = Usable(cache + QStringLiteral("/almanix"), true); choose(f))
            return f;
    }
    return usableOnly;
}

SingleInstanceLock::~SingleInstanceLock() {
    if (m_fd >= 0)
        close(m_fd);
}

SingleInstanceLock::Outcome SingleInstanceLock::TryAcquire(const QString& folder) {
    if (folder.isEmpty())
        return Outcome::Unavailable;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(kLockName));
    // Close-on-exec: the programs started from the menu must not keep the lock alive.
    const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno == EMFILE || errno == ENFILE ? Outcome::NoDescriptor : Outcome::Unavailable;
    // Only our own file counts: a lock someone else holds on a file of theirs stops nothing.
    struct stat st {};
    if (fstat(fd, &st) != 0 || !IsOwnPlainFile(st)) {
        close(fd);
        return Outcome::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Unavailable;
    }
    if (m_fd >= 0)
        close(m_fd);
    m_fd = fd;
    return Outcome::Acquired;
}

} // namespace almanix::platform
