// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memoryinfo.h"

#include <QFile>

namespace almanix::platform {
namespace {

// The value in kB of one "Name:   123 kB" line of a meminfo text, if there is such a line.
std::optional<qint64> Field(QByteArrayView text, QByteArrayView name, bool* malformed) {
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(start, end - start);
        start = end + 1;
        if (!line.startsWith(name) || line.size() <= name.size() || line[name.size()] != ':')
            continue;
        QByteArrayView value = line.sliced(name.size() + 1).trimmed();
        if (value.endsWith("kB"))
            value = value.chopped(2).trimmed();
        bool ok = false;
        const qint64 kib = value.toLongLong(&ok);
        if (!ok || kib < 0) {
            *malformed = true;
            return std::nullopt;
        }
        return kib;
    }
    return std::nullopt;
}

} // namespace

std::optional<MemoryInfo> ParseMeminfo(QByteArrayView text) {
    bool malformed = false;
    const auto total = Field(text, "MemTotal", &malformed);
    auto available = Field(text, "MemAvailable", &malformed);
    if (!available && !malformed) {
        const auto free = Field(text, "MemFree", &malformed);
        const auto buffers = Field(text, "Buffers", &malformed);
        const auto cached = Field(text, "Cached", &malformed);
        if (free)
            available = *free + buffers.value_or(0) + cached.value_or(0);
    }
    if (malformed || !total || !available)
        return std::nullopt;
    return MemoryInfo{*total, *available};
}

qint64 KiBToRoundedMiB(qint64 kib) {
    return (kib + 512) / 1024;
}

std::optional<MemoryInfo> ReadMemoryInfo() {
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // /proc files report a size of 0: read until the end.
    return ParseMeminfo(file.readAll());
}

} // namespace almanix::platform
