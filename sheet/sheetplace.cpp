#include "sheetplace.h"

#include <QDir>
#include <QFileInfo>

#include "almanac/position.h"
#include "platform/preferenceslocation.h"
#include "platform/quotedtext.h"
#include "platform/settingsmessages.h"
#include "platform/stdstring.h"
#include "settings/inifile.h"

namespace almanix::sheet {

PreferencesFile TrayPreferencesFile(const QString& executableDir) {
    QString trayDir = executableDir;
    const QString buildTreeApp = QDir(executableDir).filePath(QStringLiteral("../app"));
    if (!QFileInfo::exists(QDir(executableDir).filePath(QStringLiteral("almanix"))) &&
        QFileInfo::exists(QDir(buildTreeApp).filePath(QStringLiteral("almanix"))))
        trayDir = QDir::cleanPath(buildTreeApp);
    return platform::PreferencesFileFor(trayDir);
}

SheetPlace PlaceOf(const Preferences& prefs) {
    const Position& p = prefs.position;
    // The preferences count longitude west-positive, the sheet east-positive.
    return SheetPlace{static_cast<double>(DegreesMinutesToDecimal(p.latitudeDeg, p.latitudeMin)),
                      -static_cast<double>(DegreesMinutesToDecimal(p.longitudeDeg, p.longitudeMin)),
                      platform::ToQString(prefs.ville)};
}

SheetPlace PlaceFromPreferences(const PreferencesFile& file, QStringList* warnings) {
    const LoadedPreferences loaded = LoadPreferences(file);
    if (warnings) {
        warnings->clear();
        for (const Problem& problem : loaded.problems) {
            // The rate plays no part here.
            if (problem.code != ProblemCode::RateNotANumber &&
                problem.code != ProblemCode::RateNotPositive)
                warnings->append(platform::SettingsMessage(problem));
        }
    }
    SheetPlace place = PlaceOf(loaded.preferences);
    // The region is not one of the seven settings: read on its own, under the same link rule
    // (a file the settings refused gives nothing here either).
    const std::optional<std::string> region =
        LoadIniFile(file.path, file.links).ini.Value("prefs", "région");
    if (region && !region->empty()) {
        if (const std::optional<Region> known = ParseRegion(*region))
            place.region = *known;
        else if (warnings)
            warnings->append(QStringLiteral("Région inconnue dans %1 : %2 ; les jours fériés de "
                                            "la Métropole sont utilisés")
                                 .arg(platform::ToQString(file.path),
                                      platform::Quoted(platform::ToQString(*region))));
    }
    return place;
}

} // namespace almanix::sheet
