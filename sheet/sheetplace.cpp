// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetplace.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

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
    return SheetPlace{almanix::PlaceOf(prefs.position), platform::ToQString(prefs.ville),
                      prefs.region};
}

QString NameOfTypedPosition(const SheetPlace& typed, const SheetPlace& preferences) {
    constexpr Extended kMinutesPerDegree = 60;
    const auto sameMinute = [](Extended a, Extended b) {
        return std::llround(a * kMinutesPerDegree) == std::llround(b * kMinutesPerDegree);
    };
    return sameMinute(typed.place.latitude, preferences.place.latitude) &&
                   sameMinute(typed.place.longitude, preferences.place.longitude)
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
                problem.code != ProblemCode::RateNotPositive &&
                problem.code != ProblemCode::RateOutOfRange)
                warnings->append(platform::SettingsMessage(problem));
        }
    }
    return PlaceOf(loaded.preferences);
}

} // namespace almanix::sheet
