// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/helppage.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace almanix::platform {
QStringList HelpPageCandidates(const QString& applicationDir) {
    const QDir dir(applicationDir);
    QStringList candidates{
        QDir::cleanPath(dir.filePath(QLatin1StringView(kHelpPageFile))),
        QDir::cleanPath(
            dir.filePath(QStringLiteral("../share/almanix/") + QLatin1StringView(kHelpPageFile))),
    };
    for (const QString& dataDir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString path = QDir::cleanPath(dataDir + QStringLiteral("/almanix/") +
                                             QLatin1StringView(kHelpPageFile));
        if (!candidates.contains(path))
            candidates.append(path);
    }
    return candidates;
}

QString FindHelpPage(const QStringList& candidates) {
    for (const QString& path : candidates) {
        const QFileInfo info(path);
        if (info.isFile() && info.isReadable())
            return info.absoluteFilePath();
    }
    return {};
}

bool OpenPageInBrowser(const QString& page) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

} // namespace almanix::platform
