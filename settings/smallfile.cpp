// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/smallfile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace almanix {
namespace {

// Links followed from one name at most, as the system does.
constexpr int kMaxLinks = 40;
// A new file older than this, beside the one it was to replace, was left by a save that never
// ended (the program was killed between writing and renaming).
constexpr time_t kLeftoverAgeSeconds = 60;

// Why a file could not be read, from the system's error.
FileFault ReadFault(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return FileFault::AccessDenied;
    case ELOOP:
        return FileFault::TooManyLinks;
    default:
        return FileFault::ReadError;
    }
}

// Why a file could not be written, when it is worth more than the plain fact (a folder that
// cannot be written into is told by the fact alone).
FileFault WriteFault(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return FileFault::DiskFull;
    case EFBIG:
        return FileFault::SizeLimited;
    case ELOOP:
        return FileFault::TooManyLinks;
    default:
        return FileFault::Unexplained;
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now; false when the system reports an error (a write it could not finish).
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a name leads once its links are followed.
struct Resolution {
    std::string path; // the final name, not a link
    bool exists = false;
    struct stat entry {};             // what is there, when something is
    std::optional<FileFault> refusal; // set when the way there is refused
    int error = 0;                    // errno of a failure other than a missing entry
};

// Follows the links from path one by one. Each link is checked and read through a handle on the
// link itself, so the link whose owner is checked is the one followed.
Resolution Resolve(std::string path, OtherUsersLinks links) {
    Resolution r;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        r.path = path;
        const Descriptor handle(::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (handle.get() < 0) {
            if (errno != ENOENT && errno != ENOTDIR)
                r.error = errno;
            return r;
        }
        if (::fstat(handle.get(), &r.entry) != 0) {
            r.error = errno;
            return r;
        }
        if (!S_ISLNK(r.entry.st_mode)) {
            r.exists = true;
            return r;
        }
        if (links == OtherUsersLinks::Refuse && r.entry.st_uid != ::geteuid()) {
            r.refusal = FileFault::OtherUsersLink;
            return r;
        }
        std::array<char, 4096> target{};
        const ssize_t size = ::readlinkat(handle.get(), "", target.data(), target.size());
        if (size < 0 || static_cast<std::size_t>(size) >= target.size()) {
            r.error = size < 0 ? errno : ENAMETOOLONG;
            return r;
        }
        const std::string next(target.data(), static_cast<std::size_t>(size));
        path = next.starts_with('/') ? next : Folder(path) + '/' + next;
    }
    r.refusal = FileFault::TooManyLinks;
    return r;
}

// Writes all of bytes; false (errno set) at the first failure.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// While it lives, a file-size limit makes write() fail with EFBIG instead of ending the
// program with SIGXFSZ.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &m_previous);
    }
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &m_previous, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction m_previous {};
};

// The largest suffix RandomSuffix makes: a 32-bit number in base 36.
constexpr std::size_t kMaxSuffixDigits = 7;

// A name nobody guesses: a random number in base 36.
std::string RandomSuffix() {
    static std::random_device source;
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                   static_cast<std::uint32_t>(source()), 36)
                         .ptr;
    return std::string(digits.data(), end);
}

// The start of the names CreateBeside gives, in the folder of path.
std::string NewFilePrefix(const std::string& path) {
    return "." + BaseName(path) + '.';
}

// True for a name CreateBeside may have given beside the file whose names start with prefix.
bool IsNewFileName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix))
        return false;
    const std::string_view suffix = name.substr(prefix.size());
    return !suffix.empty() && suffix.size() <= kMaxSuffixDigits &&
           std::all_of(suffix.begin(), suffix.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// Removes the plain files of the user's that earlier saves of path left under a name of ours,
// when they are older than kLeftoverAgeSeconds before now, as the file system stamps a file
// written now. A younger one may be another copy's save under way.
void RemoveLeftovers(const std::string& path, time_t now) {
    const Descriptor folderHandle(::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderHandle.get() < 0)
        return;
    DIR* folder = ::fdopendir(::dup(folderHandle.get()));
    if (!folder)
        return;
    const std::string prefix = NewFilePrefix(path);
    while (const dirent* entry = ::readdir(folder)) {
        if (!IsNewFileName(entry->d_name, prefix))
            continue;
        struct stat st {};
        if (::fstatat(folderHandle.get(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            st.st_mtime < now - kLeftoverAgeSeconds)
            ::unlinkat(folderHandle.get(), entry->d_name, 0);
    }
    ::closedir(folder);
}

// A new file of our own beside path (never an existing one, never through a link); its
// descriptor and name, or -1 with errno set.
int CreateBeside(const std::string& path, std::string* name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = Folder(path) + '/' + NewFilePrefix(path) + RandomSuffix();
        const int fd =
            ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool IsFolder(const std::string& path) {
    struct stat entry {};
    return ::stat(path.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode);
}

// mkdir with the folders above it made first when they are missing.
bool MakeFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0777) == 0)
        return true;
    if (errno == EEXIST || errno == EISDIR)
        return IsFolder(folder);
    if (errno != ENOENT)
        return false;
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos || slash == 0 || !MakeFolder(folder.substr(0, slash)))
        return false;
    return ::mkdir(folder.c_str(), 0777) == 0 || (errno == EEXIST && IsFolder(folder));
}

} // namespace

SmallFileRead ReadSmallFile(const std::string& path, OtherUsersLinks links, std::int64_t maxBytes) {
    SmallFileRead read;
    const auto refuse = [&read, &path](FileFault why) {
        read.problem = Problem{ProblemCode::CannotRead, path, why};
        return read;
    };
    const Resolution where = Resolve(path, links);
    if (where.refusal)
        return refuse(*where.refusal);
    if (where.error != 0)
        return refuse(ReadFault(where.error));
    if (!where.exists)
        return read;
    // Neither a pipe (it would block) nor a device (it may never end) is even opened.
    if (!S_ISREG(where.entry.st_mode))
        return refuse(FileFault::NotPlainFile);
    if (where.entry.st_size > maxBytes)
        return refuse(FileFault::TooLarge);
    const Descriptor file(
        ::open(where.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0)
        return refuse(ReadFault(errno));
    // Replaced since it was looked at: not what was checked.
    if (!S_ISREG(opened.st_mode) || opened.st_dev != where.entry.st_dev ||
        opened.st_ino != where.entry.st_ino)
        return refuse(FileFault::NotPlainFile);
    // One byte past the limit tells a file that grew since it was looked at.
    std::string bytes;
    std::array<char, 16384> chunk{};
    bytes.reserve(static_cast<std::size_t>(where.entry.st_size));
    while (static_cast<std::int64_t>(bytes.size()) <= maxBytes) {
        const ssize_t got = ::read(file.get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refuse(ReadFault(errno));
        if (got == 0)
            break;
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    if (static_cast<std::int64_t>(bytes.size()) > maxBytes)
        return refuse(FileFault::TooLarge);
    read.bytes = std::move(bytes);
    return read;
}

bool EntryExists(const std::string& path) {
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0;
}

void MakeParentFolders(const std::string& path) {
    std::string folder = Folder(path);
    while (folder.size() > 1 && folder.ends_with('/'))
        folder.pop_back();
    MakeFolder(folder);
}

std::optional<Problem> ReplaceSmallFile(const std::string& path, std::string_view bytes,
                                        OtherUsersLinks links) {
    const auto refuse = [&path](FileFault why) {
        return std::optional<Problem>(Problem{ProblemCode::CannotWrite, path, why});
    };
    const Resolution where = Resolve(path, links);
    if (where.refusal)
        return refuse(*where.refusal);
    if (where.error != 0)
        return refuse(WriteFault(where.error));
    if (where.exists && !S_ISREG(where.entry.st_mode))
        return refuse(FileFault::NotPlainFile);

    std::string temporary;
    Descriptor file(CreateBeside(where.path, &temporary));
    if (file.get() < 0)
        return refuse(WriteFault(errno));
    const auto failed = [&temporary, &refuse](int error) {
        ::unlink(temporary.c_str());
        return refuse(WriteFault(error));
    };
    // The new file keeps the permissions of the one it replaces.
    if (where.exists && ::fchmod(file.get(), where.entry.st_mode & 07777) != 0)
        return failed(errno);
    {
        const FileSizeSignalIgnored sizeLimit;
        if (!WriteAll(file.get(), bytes))
            return failed(errno);
    }
    // EINVAL: a file system that has nothing to sync.
    if (::fsync(file.get()) != 0 && errno != EINVAL)
        return failed(errno);
    struct stat written {};
    const bool stamped = ::fstat(file.get(), &written) == 0;
    if (!file.Close())
        return failed(errno);
    if (stamped)
        RemoveLeftovers(where.path, written.st_mtime);
    if (::rename(temporary.c_str(), where.path.c_str()) != 0)
        return failed(errno);
    // The rename itself reaches the disk with its folder; a folder that cannot be synced
    // (some file systems refuse) still holds the complete new file.
    const Descriptor folder(::open(Folder(where.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return std::nullopt;
}

} // namespace almanix
