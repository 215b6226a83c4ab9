// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Errors of the settings library: nothing is thrown; a function that can fail returns the
// Problem (what, the path or text concerned, why), alone or beside what it could still do, and
// the interface puts it into words.

#include <string>

#include "settings/position.h"

namespace almanix {

// Why a file could not be read or written.
enum class FileFault {
    Unexplained,    // the system gave no reason worth telling
    NotPlainFile,   // a folder, a pipe, a device...
    OtherUsersLink, // a symbolic link of another user, where such links are not trusted
    TooManyLinks,
    AccessDenied,
    ReadError,
    TooLarge,    // more than kSmallFileMaxBytes
    DiskFull,    // no space or quota left
    SizeLimited, // the process may not make files that large
};

enum class ProblemCode {
    CannotRead,             // subject: the file; every value keeps its default
    CannotWrite,            // subject: the file; nothing changed on disk
    RateNotANumber,         // subject: the rate's text
    RateNotPositive,        // subject: the rate's text
    RateOutOfRange,         // subject: the rate's text; a positive number no currency has
    PositionOutOfRange,     // subject: the file; position: what it holds; Paris is used instead
    UnknownRegion,          // subject: the file; text: the region as written; Métropole is used
    ReminderTimeInvalid,    // subject: the file; text: the time as written; 08:00 is used
    ReminderMinutesInvalid, // subject: the file; text: "key=value" as written; 0 (none) is used
};

struct Problem {
    ProblemCode code;
    std::string subject;                      // the file's path or the text refused (UTF-8)
    FileFault cause = FileFault::Unexplained; // CannotRead, CannotWrite
    Position position{};                      // PositionOutOfRange
    std::string text{};                       // UnknownRegion, Reminder...

    bool operator==(const Problem&) const = default;
};

} // namespace almanix
