// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/preferenceslocation.h"

#include <QDir>
#include <QFileInfo>

#include "platform/sessionenvironment.h"
#include "platform/stdstring.h"

namespace almanix::platform {

QString ConfigHome() {
    return XdgBaseFolder(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral(".config"));
}

PreferencesFile PreferencesFileAt(const QString& path) {
    const QString ownFolder =
        QDir::cleanPath(QDir(ConfigHome()).filePath(ToQString(kPreferencesFolderName)));
    const bool own = QFileInfo(path).absolutePath() == ownFolder;
    return {ToStdString(path), own ? OtherUsersLinks::Follow : OtherUsersLinks::Refuse};
}

PreferencesFile PreferencesFileFor(const QString& executableDir) {
    const QDir dir(executableDir);
    const bool installed = QFileInfo(dir.filePath(QStringLiteral("../share/almanix"))).isDir();
    const bool writable = !installed && QFileInfo(executableDir).isWritable();
    const bool holdsIniFile = QFileInfo::exists(dir.filePath(ToQString(kPreferencesFileName)));
    return PreferencesFileAt(ToQString(ChoosePreferencesPath(
        ToStdString(executableDir), holdsIniFile, writable, ToStdString(ConfigHome()))));
}

} // namespace almanix::platform
