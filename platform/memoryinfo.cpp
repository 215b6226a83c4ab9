#include "platform/memoryinfo.h"

#include <QFile>
#include <QMessageBox>
#include <QPointer>

#include "platform/messagebox.h"
#include "platform/quickcommands.h"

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

QString MemoryReportTextFor(const MemoryInfo& info) {
    return QStringLiteral("Mémoire totale     : %1 Mb\r\nMémoire restante : %2 Mb")
        .arg(KiBToRoundedMiB(info.totalKiB))
        .arg(KiBToRoundedMiB(info.availableKiB));
}

QMessageBox* ShowMemoryBox(QWidget* parent, const QString& text) {
    static QPointer<QMessageBox> open;
    if (!open)
        open = NewMessageBox(parent);
    if (text.isEmpty()) {
        open->setIcon(QMessageBox::Warning);
        open->setText(QStringLiteral("Impossible de lire l'état de la mémoire du système "
                                     "(/proc/meminfo)."));
    } else {
        open->setIcon(QMessageBox::Information);
        // A label breaks lines at LF; the CR of the report's line end would show as a glyph.
        open->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    ShowInFront(open);
    return open;
}

QString MemoryReportText() {
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // /proc files report a size of 0: read until the end.
    const QByteArray text = file.readAll();
    const auto info = ParseMeminfo(text);
    return info ? MemoryReportTextFor(*info) : QString();
}

QMessageBox* ShowMemoryReport(QWidget* parent) {
    return ShowMemoryBox(parent, MemoryReportText());
}

} // namespace almanix::platform
