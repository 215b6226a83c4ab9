#pragma once

// The physical memory report: total and available memory read from /proc/meminfo, shown in MiB
// to the nearest whole number.

#include <QByteArrayView>
#include <QString>
#include <optional>

class QMessageBox;
class QWidget;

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

// KiB to whole MiB, halves rounded up.
qint64 KiBToRoundedMiB(qint64 kib);

// The memory box's text: "Mémoire totale     : <n> Mb" CR LF "Mémoire restante : <n> Mb".
QString MemoryReportTextFor(const MemoryInfo& info);

// The information box for a text (or an error box when text is empty, i.e. the system's
// figures could not be read). Not modal; it deletes itself when closed. One box at a time: a
// second call refreshes and raises the box already open.
QMessageBox* ShowMemoryBox(QWidget* parent, const QString& text);

} // namespace almanix::platform
