// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/placesfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <string>

#include "almanac/gazetteer.h"
#include "almanac/placesindex.h"
#include "platform/quotedtext.h"
#include "platform/stdstring.h"
#include "settings/smallfile.h"

namespace almanix::platform {
namespace {

// The gazetteer and its own copy of the index, which must outlive it: a file rewritten in place
// (an installation over a running copy, a truncation) changes nothing under it.
struct LoadedGazetteer {
    std::string bytes;
    std::unique_ptr<const Gazetteer> gazetteer;
};

QString DamagedMessage(const QString& path) {
    return QStringLiteral("l'index des villes %1 est absent ou abîmé : les villes ne se trouvent "
                          "plus par leur nom")
        .arg(Quoted(path));
}

} // namespace

QStringList PlacesIndexCandidates(const QString& applicationDir) {
    const QString chosen = qEnvironmentVariable("ALMANIX_PLACES_INDEX");
    if (!chosen.isEmpty())
        return {chosen};
    const QString file = QString::fromLatin1(places::kFileName);
    const QDir dir(applicationDir);
    QStringList candidates{
        QDir::cleanPath(dir.filePath(file)),
        QDir::cleanPath(dir.filePath(QStringLiteral("../share/almanix/") + file)),
    };
    for (const QString& dataDir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString path = QDir::cleanPath(dataDir + QStringLiteral("/almanix/") + file);
        if (!candidates.contains(path))
            candidates.append(path);
    }
    return candidates;
}

std::shared_ptr<const Gazetteer> OpenGazetteerAt(const QString& path, QString* problem) {
    auto loaded = std::make_shared<LoadedGazetteer>();
    // Installed data may be reached through the administrator's links: they are followed. A
    // pipe, a device or a file beyond any index's size is no index.
    SmallFileRead read =
        ReadSmallFile(ToStdString(path), OtherUsersLinks::Follow, places::kMaxFileBytes);
    loaded->bytes = std::move(read.bytes);
    loaded->gazetteer = std::make_unique<const Gazetteer>(loaded->bytes);
    if (problem)
        *problem = loaded->gazetteer->loaded() ? QString() : DamagedMessage(path);
    return std::shared_ptr<const Gazetteer>(loaded, loaded->gazetteer.get());
}

std::shared_ptr<const Gazetteer> OpenGazetteer(QString* problem) {
    return OpenGazetteerFor(
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(), problem);
}

std::shared_ptr<const Gazetteer> OpenGazetteerFor(const QString& applicationDir, QString* problem) {
    const QStringList candidates = PlacesIndexCandidates(applicationDir);
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile())
            return OpenGazetteerAt(path, problem);
    return OpenGazetteerAt(candidates.value(0), problem);
}

} // namespace almanix::platform
