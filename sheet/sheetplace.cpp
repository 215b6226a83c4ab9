#include "sheetplace.h"

#include <QDir>
#include <QFileInfo>

#include "almanac/position.h"
#include "app/preferences.h"

namespace almanix::sheet {

QString TrayPreferencesPath(const QString& executableDir) {
    QString trayDir = executableDir;
    const QString buildTreeApp = QDir(executableDir).filePath(QStringLiteral("../app"));
    if (!QFileInfo::exists(QDir(executableDir).filePath(QStringLiteral("almanix"))) &&
        QFileInfo::exists(QDir(buildTreeApp).filePath(QStringLiteral("almanix"))))
        trayDir = QDir::cleanPath(buildTreeApp);
    return PreferencesPathFor(trayDir);
}

SheetPlace PlaceFromPreferences(const QString& path, QStringList* warnings) {
    SetPreferencesPath(path);
    QString ignoredRateError; // the rate plays no part here
    const Preferences prefs = LoadPreferences(&ignoredRateError, warnings);
    SetPreferencesPath(QString());
    // The preferences count longitude west-positive, the sheet east-positive.
    return SheetPlace{
        static_cast<double>(DegreesMinutesToDecimal(prefs.latitudeDeg, prefs.latitudeMin)),
        -static_cast<double>(DegreesMinutesToDecimal(prefs.longitudeDeg, prefs.longitudeMin)),
        prefs.ville};
}

} // namespace almanix::sheet
