// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Disks that refuse to take more: a file-size limit on this process, and (for root) a small
// tmpfs filled to the brim.

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace almanix::testing {

// While it lives, no file of this process grows beyond `bytes` (RLIMIT_FSIZE, soft limit).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};

// A tmpfs of 64 KiB mounted on folder (root only); Fill() takes its last free byte.
class SmallTmpfs {
public:
    explicit SmallTmpfs(const std::string& folder) : m_folder(folder) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        m_mounted = ::geteuid() == 0 && !error &&
                    ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallTmpfs() {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return m_mounted; }

    // Writes a filler file until the file system is full; true when it is.
    bool Fill() const {
        const std::string name = m_folder + "/filler";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        const std::string chunk(4096, 'x');
        bool full = false;
        for (int i = 0; i < 1000 && !full; ++i) {
            if (::write(fd, chunk.data(), chunk.size()) < 0)
                full = errno == ENOSPC;
        }
        ::close(fd);
        return full;
    }

private:
    std::string m_folder;
    bool m_mounted = false;
};

// Every name in folder, hidden files, pipes and dangling links included, sorted.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace almanix::testing
