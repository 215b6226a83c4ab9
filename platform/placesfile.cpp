// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/placesfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <string_view>
#include <sys/mman.h>

#include "almanac/gazetteer.h"
#include "almanac/placesindex.h"
#include "platform/quotedtext.h"

namespace almanix::platform {
namespace {

// The gazetteer and the mapped file it reads, which must outlive it.
struct MappedGazetteer {
    QFile file;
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
    auto mapped = std::make_shared<MappedGazetteer>();
    mapped->file.setFileName(path);
    std::string_view bytes;
    if (mapped->file.open(QIODevice::ReadOnly) && mapped->file.size() > 0) {
        if (const uchar* data = mapped->file.map(0, mapped->file.size()))
            bytes = std::string_view(reinterpret_cast<const char*>(data),
                                     static_cast<std::size_t>(mapped->file.size()));
    }
    mapped->gazetteer = std::make_unique<const Gazetteer>(bytes);
    // The check of the whole index read every page: give them back, lookups read theirs again.
    if (!bytes.empty())
        madvise(const_cast<char*>(bytes.data()), bytes.size(), MADV_DONTNEED);
    if (problem)
        *problem = mapped->gazetteer->loaded() ? QString() : DamagedMessage(path);
    return std::shared_ptr<const Gazetteer>(mapped, mapped->gazetteer.get());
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
