// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one rule for every file the program reads or writes (the settings, the reminders' state,
// the places index...): a file read and replaced whole, only a plain file read (never a pipe or
// a device, which could block or never end), up to a size, never through a link another user
// planted where that is refused, and a save that either puts the complete new content in place
// or leaves the old file as it was, saying why (a full disk).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/problem.h"

namespace almanix {

// The largest file read, unless the caller says otherwise.
inline constexpr std::int64_t kSmallFileMaxBytes = 1024 * 1024;

// What is done with a symbolic link, at the path or on the way to its target, that belongs to
// another user: where others can write into the folder, it may have been planted there.
enum class OtherUsersLinks { Follow, Refuse };

struct SmallFileRead {
    std::string bytes;              // empty when there is no file or it is refused
    std::optional<Problem> problem; // CannotRead, when the file is there but not read
};

// The content of the plain file at path, at most maxBytes (a larger one is refused, TooLarge).
// A missing file (or folder) is no problem: empty bytes.
SmallFileRead ReadSmallFile(const std::string& path, OtherUsersLinks links,
                            std::int64_t maxBytes = kSmallFileMaxBytes);

// True when path names something, a dangling link included.
bool EntryExists(const std::string& path);

// Makes the folders on the way to the file at path that are missing, as far as it can (what
// cannot be made shows when the file is written).
void MakeParentFolders(const std::string& path);

// Replaces the file at path by bytes: written to a new file in the same folder, flushed to the
// disk, then renamed over the old one; on any failure the new file is removed and the old one
// stays. A link owned by the user keeps working: its final target is the file replaced (the
// new file is made beside the target). Anything but a plain file at the end is refused. New
// files that a save killed before its rename left there, the user's and older than a minute,
// are removed.
// Returns nothing on success, else the problem (CannotWrite).
std::optional<Problem> ReplaceSmallFile(const std::string& path, std::string_view bytes,
                                        OtherUsersLinks links);

} // namespace almanix
