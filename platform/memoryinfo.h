// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The physical memory of the machine: total and available memory, read from /proc/meminfo.

#include <QByteArrayView>
#include <optional>

namespace almanix::platform {

// Total and available physical memory in KiB, as /proc/meminfo gives them.
struct MemoryInfo {
    qint64 totalKiB = 0;
    qint64 availableKiB = 0;
};

// Reads MemTotal and MemAvailable from a /proc/meminfo text. Kernels older than 3.14 have no
// MemAvailable; MemFree + Buffers + Cached stands for it there. Nothing when MemTotal is missing
// or a value is not a number.
std::optional<MemoryInfo> ParseMeminfo(QByteArrayView text);

// This machine's figures; nothing when /proc/meminfo cannot be read.
std::optional<MemoryInfo> ReadMemoryInfo();

// KiB to whole MiB, halves rounded up.
qint64 KiBToRoundedMiB(qint64 kib);

} // namespace almanix::platform
