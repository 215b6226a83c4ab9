#include "sheetplace.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "almanac/position.h"
#include "platform/preferenceslocation.h"
#include "platform/settingsmessages.h"
#include "platform/stdstring.h"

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
                      platform::ToQString(prefs.ville), prefs.region};
}

QString NameOfTypedPosition(const SheetPlace& typed, const SheetPlace& preferences) {
    constexpr double kMinutesPerDegree = 60;
    const auto sameMinute = [](double a, double b) {
        return std::lround(a * kMinutesPerDegree) == std::lround(b * kMinutesPerDegree);
    };
    return sameMinute(typed.latitude, preferences.latitude) &&
                   sameMinute(typed.longitudeEast, preferences.longitudeEast)
               ? preferences.city
               : QString();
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
    return PlaceOf(loaded.preferences);
}

} // namespace almanix::sheet
