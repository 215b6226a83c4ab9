#include "sheetplace.h"

#include <QDir>
#include <QFileInfo>

#include "almanac/position.h"
#include "app/inifile.h"
#include "app/preferences.h"
#include "platform/quotedtext.h"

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
    SheetPlace place{
        static_cast<double>(DegreesMinutesToDecimal(prefs.latitudeDeg, prefs.latitudeMin)),
        -static_cast<double>(DegreesMinutesToDecimal(prefs.longitudeDeg, prefs.longitudeMin)),
        prefs.ville};
    // The region is not one of the seven settings: read on its own, links of other users
    // refused (a file the settings refused gives nothing here either).
    const std::optional<QString> region =
        IniFile::Load(path).Value(QStringLiteral("prefs"), QStringLiteral("région"));
    if (region && !region->isEmpty()) {
        if (const std::optional<Region> known = ParseRegion(region->toStdString()))
            place.region = *known;
        else if (warnings)
            warnings->append(QStringLiteral("Région inconnue dans %1 : %2 ; les jours fériés de "
                                            "la Métropole sont utilisés")
                                 .arg(path, platform::Quoted(*region)));
    }
    return place;
}

} // namespace almanix::sheet
