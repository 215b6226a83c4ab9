#pragma once

// The seven user settings and the almanix.ini file that keeps them.

#include <QString>
#include <QStringList>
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

// The position's limits, in the options dialog and for what the file holds: latitude degrees
// within ±kLatitudeDegMax (and the latitude with its minutes too), longitude degrees within
// ±kLongitudeDegMax, minutes 0..kMinutesMax.
inline constexpr qint32 kLatitudeDegMax = 90;
inline constexpr qint32 kLongitudeDegMax = 180;
inline constexpr qint32 kMinutesMax = 60;
bool PositionInRange(const Preferences& prefs);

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

// Reads the file (defaults for what is missing). What is refused keeps its defaults and is told
// in French for the error box: *error gets the rate's message when `valeur` is not a positive
// number (the other values are read); *warnings gets one line for a file that is not read
// (not a plain file, over 1 Mio, unreadable, or a link of another user outside the user's
// configuration folder: every value keeps its default) and one for a position out of range
// (the four angle values keep theirs).
Preferences LoadPreferences(QString* error = nullptr, QStringList* warnings = nullptr);

// Writes the current values at exit, only when nothing of that name exists yet (not even a
// link). Returns the French error message when the file cannot be written (nothing changes
// on disk).
std::optional<QString> SavePreferencesAtExit(const Preferences& prefs);

// Writes the options dialog's values (the rate as typed, already normalised to "."), whether or
// not the file exists; a file that is there but cannot be read is not replaced. Returns the
// French error message when the file cannot be written.
std::optional<QString> SavePreferencesFromOptions(const Preferences& prefs,
                                                  const QString& valeurText);

} // namespace almanix
