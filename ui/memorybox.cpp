// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/memorybox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

#include "ui/messagebox.h"

namespace almanix::ui {

QString MemoryReportText(const platform::MemoryInfo& info) {
    // The spaces line the two colons up, as the report has always shown them.
    return QCoreApplication::translate("MemoryReport", "Mémoire totale     : %1 Mo")
               .arg(platform::KiBToRoundedMiB(info.totalKiB)) +
           QStringLiteral("\r\n") +
           QCoreApplication::translate("MemoryReport", "Mémoire restante : %1 Mo")
               .arg(platform::KiBToRoundedMiB(info.availableKiB));
}

QMessageBox* ShowMemoryReport(QWidget* parent, const std::optional<platform::MemoryInfo>& info) {
    static QPointer<QMessageBox> open;
    if (!open)
        open = NewMessageBox(parent);
    if (info) {
        open->setIcon(QMessageBox::Information);
        // A label breaks lines at LF; the CR of the report's line end would show as a glyph.
        open->setText(
            MemoryReportText(*info).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else {
        open->setIcon(QMessageBox::Warning);
        open->setText(QCoreApplication::translate(
            "MemoryReport", "Impossible de lire l'état de la mémoire du système (/proc/meminfo)."));
    }
    ShowInFront(open);
    return open;
}

QMessageBox* ShowMemoryReport(QWidget* parent) {
    return ShowMemoryReport(parent, platform::ReadMemoryInfo());
}

} // namespace almanix::ui
