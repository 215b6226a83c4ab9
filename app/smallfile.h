#pragma once

// A small file read and replaced whole, as the settings file is: only a plain file is read
// (never a pipe or a device, which could block or never end), and a save either puts the
// complete new content in place or leaves the old file as it was.

#include <QByteArray>
#include <QString>
#include <optional>

namespace almanix {

// The largest file read.
inline constexpr qint64 kSmallFileMaxBytes = 1024 * 1024;

// What is done with a symbolic link, at the path or on the way to its target, that belongs to
// another user: where others can write into the folder, it may have been planted there.
enum class OtherUsersLinks { Follow, Refuse };

struct SmallFileRead {
    QByteArray bytes; // empty when there is no file or it is refused
    QString refusal;  // why the file is not read (French, without the path); empty when read
};

// The content of the plain file at path, at most kSmallFileMaxBytes. A missing file (or
// folder) is no error: empty bytes and no refusal.
SmallFileRead ReadSmallFile(const QString& path, OtherUsersLinks links);

// True when path names something, a dangling link included.
bool EntryExists(const QString& path);

// Replaces the file at path by bytes: written to a new file in the same folder, flushed to the
// disk, then renamed over the old one; on any failure the new file is removed and the old one
// stays. A link owned by the user keeps working: its final target is the file replaced (the
// new file is made beside the target). Anything but a plain file at the end is refused.
// Returns nothing on success, else why (French, without the path; empty when the system gave
// no reason worth telling).
std::optional<QString> ReplaceSmallFile(const QString& path, const QByteArray& bytes,
                                        OtherUsersLinks links);

} // namespace almanix
