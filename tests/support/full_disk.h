#pragma once

// Disks that refuse to take more: a file-size limit on this process, and (for root) a small
// tmpfs filled to the brim.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace almanix::testing {

// While it lives, no file of this process grows beyond `bytes` (RLIMIT_FSIZE, soft limit).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

// A tmpfs of 64 KiB mounted on folder (root only); Fill() takes its last free byte.
class SmallTmpfs {
public:
    explicit SmallTmpfs(const QString& folder) : folder_(folder) {
        mounted_ =
            ::geteuid() == 0 && QDir().mkpath(folder) &&
            ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallTmpfs() {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }

    // Writes a filler file until the file system is full; true when it is.
    bool Fill() const {
        const QByteArray name = QFile::encodeName(folder_ + QStringLiteral("/filler"));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        const QByteArray chunk(4096, 'x');
        bool full = false;
        for (int i = 0; i < 1000 && !full; ++i) {
            if (::write(fd, chunk.constData(), static_cast<std::size_t>(chunk.size())) < 0)
                full = errno == ENOSPC;
        }
        ::close(fd);
        return full;
    }

private:
    QString folder_;
    bool mounted_ = false;
};

// Every name in folder, hidden files, pipes and dangling links included.
inline QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace almanix::testing
