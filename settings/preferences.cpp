// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/preferences.h"

#include "settings/inifile.h"
#include "settings/numbertext.h"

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

// The keys added after the first seven.
void WriteLaterKeys(IniFile& ini, const Preferences& prefs) {
    const Preferences defaults;
    if (prefs.region != defaults.region || ini.Value(kSection, kRegion))
        ini.WriteString(kSection, kRegion, RegionName(prefs.region));
    if (prefs.skyPanelShown != defaults.skyPanelShown || ini.Value(kSection, kSkyPanel))
        ini.WriteInteger(kSection, kSkyPanel, prefs.skyPanelShown ? 1 : 0);
    if (prefs.regionSetByCity != defaults.regionSetByCity || ini.Value(kSection, kRegionSetByCity))
        ini.WriteInteger(kSection, kRegionSetByCity, prefs.regionSetByCity ? 1 : 0);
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
