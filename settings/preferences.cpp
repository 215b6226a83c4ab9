// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/preferences.h"

#include "settings/inifile.h"
#include "settings/numbertext.h"
#include "settings/unicode.h"

namespace almanix {
namespace {

constexpr std::string_view kSection = "prefs";
constexpr std::string_view kDevise = "devise";
constexpr std::string_view kValeur = "valeur";
constexpr std::string_view kLatitudeDeg = "latitude°";
constexpr std::string_view kLatitudeMin = "latitude'";
constexpr std::string_view kLongitudeDeg = "longitude°";
constexpr std::string_view kLongitudeMin = "longitude'";
constexpr std::string_view kVille = "ville";
constexpr std::string_view kRegion = "région";
constexpr std::string_view kSkyPanel = "ciel";
constexpr std::string_view kRegionSetByCity = "régionville";
constexpr std::string_view kReminderTime = "rappel_heure";
constexpr std::string_view kReminderNames = "prenoms";
constexpr std::string_view kReminderHoliday = "rappel_ferie";
constexpr std::string_view kReminderSunset = "rappel_coucher";
constexpr std::string_view kReminderGoldenHour = "rappel_heure_doree";
constexpr std::string_view kReminderSky = "rappel_lune";

// "08:00": two-digit hour and minute.
std::string FormatClockTime(const ClockTime& time) {
    std::string text(5, ':');
    text[0] = static_cast<char>('0' + time.hour / 10);
    text[1] = static_cast<char>('0' + time.hour % 10);
    text[3] = static_cast<char>('0' + time.minute / 10);
    text[4] = static_cast<char>('0' + time.minute % 10);
    return text;
}

// "H:MM" or "HH:MM", 00:00 to 23:59, blanks around aside.
std::optional<ClockTime> ParseClockTime(std::string_view text) {
    text = TrimWhiteSpace(text);
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() - colon != 3)
        return std::nullopt;
    const auto digits = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const auto hour = digits(text.substr(0, colon));
    const auto minute = digits(text.substr(colon + 1));
    if (!hour || !minute || *hour > 23 || *minute > 59)
        return std::nullopt;
    return ClockTime{*hour, *minute};
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty())
            text += ',';
        text += name;
    }
    return text;
}

void ReadReminders(const IniFile& ini, const std::string& path, ReminderOptions& options,
                   std::vector<Problem>& problems) {
    if (const auto text = ini.Value(kSection, kReminderTime)) {
        if (const auto time = ParseClockTime(*text))
            options.time = *time;
        else
            problems.push_back(
                Problem{ProblemCode::ReminderTimeInvalid, path, FileFault::Unexplained, {}, *text});
    }
    if (const auto text = ini.Value(kSection, kReminderNames))
        options.names = SplitNames(*text);
    options.holidayEve =
        ini.ReadInteger(kSection, kReminderHoliday, options.holidayEve ? 1 : 0) != 0;
    options.skyEvents = ini.ReadInteger(kSection, kReminderSky, options.skyEvents ? 1 : 0) != 0;
    const auto minutes = [&](std::string_view key, int& value) {
        const auto text = ini.Value(kSection, key);
        if (!text)
            return;
        const auto number = ParseIntegerText(*text);
        if (number && *number >= 0)
            value = *number;
        else
            problems.push_back(Problem{ProblemCode::ReminderMinutesInvalid,
                                       path,
                                       FileFault::Unexplained,
                                       {},
                                       std::string(key) + '=' + *text});
    };
    minutes(kReminderSunset, options.minutesBeforeSunset);
    minutes(kReminderGoldenHour, options.minutesBeforeGoldenHour);
}

void WriteReminders(IniFile& ini, const ReminderOptions& options) {
    const ReminderOptions defaults;
    const auto needed = [&](bool differs, std::string_view key) {
        return differs || ini.Value(kSection, key).has_value();
    };
    if (needed(options.time != defaults.time, kReminderTime))
        ini.WriteString(kSection, kReminderTime, FormatClockTime(options.time));
    if (needed(options.names != defaults.names, kReminderNames))
        ini.WriteString(kSection, kReminderNames, JoinNames(options.names));
    if (needed(options.holidayEve != defaults.holidayEve, kReminderHoliday))
        ini.WriteInteger(kSection, kReminderHoliday, options.holidayEve ? 1 : 0);
    if (needed(options.minutesBeforeSunset != defaults.minutesBeforeSunset, kReminderSunset))
        ini.WriteInteger(kSection, kReminderSunset, options.minutesBeforeSunset);
    if (needed(options.minutesBeforeGoldenHour != defaults.minutesBeforeGoldenHour,
               kReminderGoldenHour))
        ini.WriteInteger(kSection, kReminderGoldenHour, options.minutesBeforeGoldenHour);
    if (needed(options.skyEvents != defaults.skyEvents, kReminderSky))
        ini.WriteInteger(kSection, kReminderSky, options.skyEvents ? 1 : 0);
}

// The keys added after the first seven.
void WriteLaterKeys(IniFile& ini, const Preferences& prefs) {
    const Preferences defaults;
    if (prefs.region != defaults.region || ini.Value(kSection, kRegion))
        ini.WriteString(kSection, kRegion, RegionName(prefs.region));
    if (prefs.skyPanelShown != defaults.skyPanelShown || ini.Value(kSection, kSkyPanel))
        ini.WriteInteger(kSection, kSkyPanel, prefs.skyPanelShown ? 1 : 0);
    if (prefs.regionSetByCity != defaults.regionSetByCity || ini.Value(kSection, kRegionSetByCity))
        ini.WriteInteger(kSection, kRegionSetByCity, prefs.regionSetByCity ? 1 : 0);
    WriteReminders(ini, prefs.reminders);
}

// Writes the seven values in the file's order; valeurText is the rate's text.
std::optional<Problem> WriteAll(const PreferencesFile& file, const Preferences& prefs,
                                std::string_view valeurText) {
    MakeParentFolders(file.path);
    IniFileRead read = LoadIniFile(file.path, file.links);
    if (read.problem) // what it holds would be lost
        return Problem{ProblemCode::CannotWrite, file.path, read.problem->cause};
    IniFile& ini = read.ini;
    ini.WriteString(kSection, kDevise, prefs.devise);
    ini.WriteString(kSection, kValeur, valeurText);
    ini.WriteInteger(kSection, kLatitudeDeg, prefs.position.latitudeDeg);
    ini.WriteInteger(kSection, kLatitudeMin, prefs.position.latitudeMin);
    ini.WriteInteger(kSection, kLongitudeDeg, prefs.position.longitudeDeg);
    ini.WriteInteger(kSection, kLongitudeMin, prefs.position.longitudeMin);
    ini.WriteString(kSection, kVille, prefs.ville);
    WriteLaterKeys(ini, prefs);
    return SaveIniFile(ini, file.path, file.links);
}

} // namespace

std::vector<std::string> SplitNames(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view name = TrimWhiteSpace(text.substr(0, comma));
        if (!name.empty())
            names.emplace_back(name);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return names;
}

std::string ChoosePreferencesPath(std::string_view executableDir, bool holdsIniFile,
                                  bool executableDirWritable, std::string_view configHome) {
    const auto join = [](std::string_view folder, std::string_view name) {
        std::string path(folder);
        if (!path.empty() && !path.ends_with('/'))
            path += '/';
        return path += name;
    };
    if (holdsIniFile || executableDirWritable)
        return join(executableDir, kPreferencesFileName);
    return join(join(configHome, kPreferencesFolderName), kPreferencesFileName);
}

LoadedPreferences LoadPreferences(const PreferencesFile& file) {
    LoadedPreferences loaded;
    Preferences& prefs = loaded.preferences;
    IniFileRead read = LoadIniFile(file.path, file.links);
    if (read.problem)
        loaded.problems.push_back(std::move(*read.problem));
    const IniFile& ini = read.ini;
    prefs.devise = ini.ReadString(kSection, kDevise, prefs.devise);
    if (const auto text = ini.Value(kSection, kValeur)) {
        const auto rate = ParseRate(*text);
        if (const auto* problem = std::get_if<Problem>(&rate))
            loaded.problems.push_back(*problem);
        else
            prefs.valeur = std::get<double>(rate);
    }
    const Position position{
        ini.ReadInteger(kSection, kLatitudeDeg, kDefaultPosition.latitudeDeg),
        ini.ReadInteger(kSection, kLatitudeMin, kDefaultPosition.latitudeMin),
        ini.ReadInteger(kSection, kLongitudeDeg, kDefaultPosition.longitudeDeg),
        ini.ReadInteger(kSection, kLongitudeMin, kDefaultPosition.longitudeMin),
    };
    if (PositionInRange(position))
        prefs.position = position;
    else
        loaded.problems.push_back(
            Problem{ProblemCode::PositionOutOfRange, file.path, FileFault::Unexplained, position});
    prefs.ville = ini.ReadString(kSection, kVille, prefs.ville);
    if (const auto region = ini.Value(kSection, kRegion); region && !region->empty()) {
        if (const std::optional<Region> known = ParseRegion(*region))
            prefs.region = *known;
        else
            loaded.problems.push_back(Problem{
                ProblemCode::UnknownRegion, file.path, FileFault::Unexplained, {}, *region});
    }
    prefs.skyPanelShown = ini.ReadInteger(kSection, kSkyPanel, prefs.skyPanelShown ? 1 : 0) != 0;
    prefs.regionSetByCity =
        ini.ReadInteger(kSection, kRegionSetByCity, prefs.regionSetByCity ? 1 : 0) != 0;
    ReadReminders(ini, file.path, prefs.reminders, loaded.problems);
    return loaded;
}

std::optional<Problem> SavePreferencesAtExit(const PreferencesFile& file,
                                             const Preferences& prefs) {
    if (EntryExists(file.path))
        return std::nullopt;
    return WriteAll(file, prefs, FormatRate(prefs.valeur));
}

std::optional<Problem> SavePreferencesFromOptions(const PreferencesFile& file,
                                                  const Preferences& prefs,
                                                  std::string_view valeurText) {
    return WriteAll(file, prefs, valeurText);
}

std::optional<Problem> SaveSkyPanelShown(const PreferencesFile& file, bool shown) {
    if (!EntryExists(file.path))
        return std::nullopt;
    IniFileRead read = LoadIniFile(file.path, file.links);
    if (read.problem)
        return Problem{ProblemCode::CannotWrite, file.path, read.problem->cause};
    read.ini.WriteInteger(kSection, kSkyPanel, shown ? 1 : 0);
    return SaveIniFile(read.ini, file.path, file.links);
}

} // namespace almanix
