// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The places index the build makes of libgeonames's cities (places.idx): where it lives, and the
// gazetteer on it, on a copy of the file read under the rules of every file the program reads
// (settings/smallfile.h), so that the file may be replaced, rewritten or cut under a running
// program.

#include <QString>
#include <QStringList>
#include <memory>

namespace almanix {
class Gazetteer;
}

namespace almanix::platform {

// Where the index is looked for: $ALMANIX_PLACES_INDEX when set, else beside the program, in
// ../share/almanix/ from it (the build tree and an installed copy) and in the data folders.
QStringList PlacesIndexCandidates(const QString& applicationDir);

// The gazetteer on the first candidate that exists (QCoreApplication's folder). With no index
// or a damaged one, an empty gazetteer and, in problem, the French words that say so (one
// line, for the caller to head with the program's name).
std::shared_ptr<const Gazetteer> OpenGazetteer(QString* problem = nullptr);
// The same for a program in applicationDir.
std::shared_ptr<const Gazetteer> OpenGazetteerFor(const QString& applicationDir,
                                                  QString* problem = nullptr);

// The gazetteer on the index at path, as OpenGazetteer does.
std::shared_ptr<const Gazetteer> OpenGazetteerAt(const QString& path, QString* problem);

} // namespace almanix::platform
