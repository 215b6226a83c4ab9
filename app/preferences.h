#pragma once

// The seven user settings and the almanix.ini file that keeps them.

#include <QString>
#include <optional>

namespace almanix {

struct Preferences {
    QString devise = QStringLiteral("Francs (Fr)"); // the other currency's label
    QString ville = QStringLiteral("Paris");        // the city shown by the day sheet
    double valeur = 6.55957;                        // units of the other currency per euro
    qint32 latitudeDeg = 48;                        // positive north
    qint32 latitudeMin = 50;                        // 0..60
    qint32 longitudeDeg = -2;                       // positive west, negative east
    qint32 longitudeMin = 20;                       // 0..60
};

// Where almanix.ini lives: beside the executable when that folder already holds almanix.ini or
// is writable (a portable copy), else $XDG_CONFIG_HOME/almanix/almanix.ini (by default under
// ~/.config). SetPreferencesPath() replaces the answer (tests; an empty path restores it).
QString PreferencesPath();
void SetPreferencesPath(const QString& path);
// The rule for the copy of the program that runs from `executableDir`; an installed copy
// (bin/ beside share/almanix/) counts its folder as not writable.
QString PreferencesPathFor(const QString& executableDir);

// The rule above, given the facts: the executable's folder, whether it holds almanix.ini,
// whether it is writable, and the configuration home ($XDG_CONFIG_HOME or ~/.config).
QString ChoosePreferencesPath(const QString& executableDir, bool holdsIniFile,
                              bool executableDirWritable, const QString& configHome);

// Reads the file (defaults for what is missing). When `valeur` does not parse, *error gets the
// French message for the error box and the rate keeps its default; the other values are read.
Preferences LoadPreferences(QString* error = nullptr);

// Writes the current values at exit, only when the file does not exist yet.
// Returns the French error message when the file cannot be written (nothing changes on disk).
std::optional<QString> SavePreferencesAtExit(const Preferences& prefs);

// Writes the options dialog's values (the rate as typed, already normalised to "."), whether or
// not the file exists. Returns the French error message when the file cannot be written.
std::optional<QString> SavePreferencesFromOptions(const Preferences& prefs,
                                                  const QString& valeurText);

} // namespace almanix
