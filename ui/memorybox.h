// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The physical memory report of the tray menu's "Mém&oire" entry.

#include <QString>
#include <optional>

#include "platform/memoryinfo.h"

class QMessageBox;
class QWidget;

namespace almanix::ui {

// "Mémoire totale     : <n> Mo" CR LF "Mémoire restante : <n> Mo", in whole MiB.
QString MemoryReportText(const platform::MemoryInfo& info);

// The information box for the figures, or a French error box when they could not be read
// (nothing). Not modal; it deletes itself when closed. One box at a time: a second call
// refreshes and raises the box already open.
QMessageBox* ShowMemoryReport(QWidget* parent, const std::optional<platform::MemoryInfo>& info);

// The same for this machine's figures, read now.
QMessageBox* ShowMemoryReport(QWidget* parent);

} // namespace almanix::ui
