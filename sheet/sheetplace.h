#pragma once

// Where the sheet is computed when the command line does not say: the tray program's
// preferences, read only, else Paris.

#include <QString>
#include <optional>
#include <variant>

namespace almanix::sheet {

struct SheetPlace {
    double latitude;      // degrees, north positive
    double longitudeEast; // degrees, east positive
    QString city;
};

// The tray program's preferences file as seen from the folder of this executable.
QString TrayPreferencesPath(const QString& executableDir);

// The place of the preferences file at `path` (defaults when it does not exist), or the
// French message when it exists but cannot be read.
std::variant<SheetPlace, QString> PlaceFromPreferences(const QString& path);

} // namespace almanix::sheet
