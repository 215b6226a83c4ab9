// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The limits the kernel puts on this process (ulimit -n, ulimit -v) against what a program
// needs to start: a Qt program that runs out of descriptors or address space halfway through
// its start may crash in a library or run without being able to save, so it is better not to
// start at all and to say why.

#include <QString>
#include <cstdint>
#include <optional>

namespace almanix::platform {

// What a program needs at least: open files, and address space in bytes.
struct ResourceNeeds {
    std::uint64_t descriptors = 0;
    std::uint64_t addressSpace = 0;
};

// A soft and a hard limit; nothing stands for "unlimited".
struct ResourceLimit {
    std::optional<std::uint64_t> soft;
    std::optional<std::uint64_t> hard;
};

// What is allowed, as the kernel sees it.
struct ResourceLimits {
    ResourceLimit descriptors;
    ResourceLimit addressSpace;
};

// "<program> : …" in one French line, naming the first limit below its need and the shell
// command that raises it; empty when both are enough.
QString ResourceShortage(const QString& program, const ResourceLimits& limits,
                         const ResourceNeeds& needs);

// This process's limits; each soft limit below its need is first raised as far as its hard
// limit allows (a soft limit is there to be raised by the program that needs more). Then as
// ResourceShortage.
QString RaiseLimitsOrSayWhy(const QString& program, const ResourceNeeds& needs);

} // namespace almanix::platform
