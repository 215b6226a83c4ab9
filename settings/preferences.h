// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The user settings and the almanix.ini file that keeps them. The file is named by its
// path: where it lives is the caller's choice (ChoosePreferencesPath gives the rule).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/regions.h"
#include "almanac/reminders.h"
#include "settings/position.h"
#include "settings/problem.h"
#include "settings/smallfile.h"

namespace almanix {

// French francs per euro, the rate fixed in 1999, and their label.
inline constexpr double kFrancsPerEuro = 6.55957;
inline constexpr std::string_view kFrancsLabel = "Francs (Fr)";
// The city of kDefaultPosition.
inline constexpr std::string_view kDefaultCity = "Paris";

struct Preferences {
    std::string devise{kFrancsLabel}; // the other currency's label
    std::string ville{kDefaultCity};  // the city shown by the day sheet
    double valeur = kFrancsPerEuro;   // units of the other currency per euro
    Position position = kDefaultPosition;
    // Added later, so older copies ignore them; written only once they differ from their
    // defaults or the file already holds them, so a file of the first seven stays as it was.
    Region region = DefaultRegion; // whose public holidays are added to all France's
    bool regionSetByCity = false;  // the region came from the city chosen: later cities move it
    bool skyPanelShown = false;    // the day sheet's "Ciel du jour" panel, shown on demand
    ReminderOptions reminders;     // what is told without asking
};

inline constexpr std::string_view kPreferencesFileName = "almanix.ini";
// The folder of the configuration home that holds it when it is not beside the executable.
inline constexpr std::string_view kPreferencesFolderName = "almanix";

// Where almanix.ini lives: beside the executable when that folder already holds almanix.ini or
// is writable (a portable copy), else configHome/almanix/almanix.ini.
std::string ChoosePreferencesPath(std::string_view executableDir, bool holdsIniFile,
                                  bool executableDirWritable, std::string_view configHome);

// The names of a list such as prenoms= holds ("Lucie, Marc"): white space around each aside, empty
// ones dropped.
std::vector<std::string> SplitNames(std::string_view text);

struct PreferencesFile {
    std::string path;
    // Trusted only in the user's own configuration folder (an administrator's link there).
    OtherUsersLinks links = OtherUsersLinks::Refuse;
};

struct LoadedPreferences {
    Preferences preferences;
    std::vector<Problem> problems; // in the order the file is read
};

// Reads the file (defaults for what is missing). What is refused keeps its default and is a
// problem: a file that is not read (CannotRead: every value keeps its default), a rate that is
// not a positive number (RateNotANumber, RateNotPositive: the other values are read) and a
// position out of range (PositionOutOfRange: the four angle values keep theirs), a region
// it does not know (UnknownRegion: Métropole), a reminder time that is no time of day
// (ReminderTimeInvalid: 08:00) and a number of minutes before an event that is negative or no
// number (ReminderMinutesInvalid: 0, none).
LoadedPreferences LoadPreferences(const PreferencesFile& file);

// Writes the values at exit, only when nothing of that name exists yet (not even a link), the
// rate as FormatRate gives it. The problem (CannotWrite) when the file cannot be written
// (nothing changes on disk).
std::optional<Problem> SavePreferencesAtExit(const PreferencesFile& file, const Preferences& prefs);

// Writes the options dialog's values with the rate's text as typed (already with "."), whether
// or not the file exists; a file that is there but cannot be read is not replaced. The problem
// (CannotWrite) when the file cannot be written.
std::optional<Problem> SavePreferencesFromOptions(const PreferencesFile& file,
                                                  const Preferences& prefs,
                                                  std::string_view valeurText);

// Keeps the day sheet's choice to show its sky panel in a file that exists (the other lines as
// they are); with no file yet, the choice is written at exit with the rest. The problem
// (CannotWrite) when the file cannot be written.
std::optional<Problem> SaveSkyPanelShown(const PreferencesFile& file, bool shown);

} // namespace almanix
