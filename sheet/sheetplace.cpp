#include "sheetplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/preferences.h"

namespace almanix::sheet {

double CombineDegreesMinutes(int degrees, int minutes) {
    const int sign = degrees < 0 ? -1 : 1;
    const int numerator = degrees == 0 ? minutes : degrees * 60 + sign * std::abs(minutes);
    return degrees == 0 ? numerator / 60.0 : numerator / 60.0;
}

QString TrayPreferencesPath(const QString& executableDir) {
    QString trayDir = executableDir;
    const QString buildTreeApp = QDir(executableDir).filePath(QStringLiteral("../app"));
    if (!QFileInfo::exists(QDir(executableDir).filePath(QStringLiteral("almanix"))) &&
        QFileInfo::exists(QDir(buildTreeApp).filePath(QStringLiteral("almanix"))))
        trayDir = QDir::cleanPath(buildTreeApp);
    const QFileInfo dir(trayDir);
    const QString configHome =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return ChoosePreferencesPath(
        trayDir, QFileInfo::exists(QDir(trayDir).filePath(QStringLiteral("almanix.ini"))),
        dir.isWritable(), configHome);
}

std::variant<SheetPlace, QString> PlaceFromPreferences(const QString& path) {
    Preferences prefs; // Paris
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("almanix-sheet : fichier de préférences illisible : « %1 »")
                .arg(path);
        file.close();
        SetPreferencesPath(path);
        QString ignoredRateError; // the rate plays no part here
        prefs = LoadPreferences(&ignoredRateError);
        SetPreferencesPath(QString());
    }
    return SheetPlace{CombineDegreesMinutes(prefs.latitudeDeg, prefs.latitudeMin),
                      -CombineDegreesMinutes(prefs.longitudeDeg, prefs.longitudeMin), prefs.ville};
}

} // namespace almanix::sheet
