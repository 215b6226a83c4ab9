#include "app/preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/inifile.h"
#include "app/numbertext.h"
#include "platform/sessionenvironment.h"

namespace almanix {
namespace {

const QString kFileName = QStringLiteral("almanix.ini");
const QString kSection = QStringLiteral("prefs");
const QString kDevise = QStringLiteral("devise");
const QString kValeur = QStringLiteral("valeur");
const QString kLatitudeDeg = QStringLiteral("latitude°");
const QString kLatitudeMin = QStringLiteral("latitude'");
const QString kLongitudeDeg = QStringLiteral("longitude°");
const QString kLongitudeMin = QStringLiteral("longitude'");
const QString kVille = QStringLiteral("ville");

QString& PathOverride() {
    static QString path;
    return path;
}

QString ExecutableDir() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

QString ConfigHome() {
    const QString xdg = platform::SessionVariable(QStringLiteral("XDG_CONFIG_HOME"));
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    QString home = platform::SessionVariable(QStringLiteral("HOME"));
    if (home.isEmpty())
        home = QDir::homePath();
    return home + QStringLiteral("/.config");
}

// Writes the seven values in the file's order; valeurText is the rate's text.
std::optional<QString> WriteAll(const Preferences& prefs, const QString& valeurText) {
    const QString path = PreferencesPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    IniFile ini = IniFile::Load(path);
    ini.WriteString(kSection, kDevise, prefs.devise);
    ini.WriteString(kSection, kValeur, valeurText);
    ini.WriteInteger(kSection, kLatitudeDeg, prefs.latitudeDeg);
    ini.WriteInteger(kSection, kLatitudeMin, prefs.latitudeMin);
    ini.WriteInteger(kSection, kLongitudeDeg, prefs.longitudeDeg);
    ini.WriteInteger(kSection, kLongitudeMin, prefs.longitudeMin);
    ini.WriteString(kSection, kVille, prefs.ville);
    return ini.Save(path);
}

} // namespace

QString ChoosePreferencesPath(const QString& executableDir, bool holdsIniFile,
                              bool executableDirWritable, const QString& configHome) {
    if (holdsIniFile || executableDirWritable)
        return QDir(executableDir).filePath(kFileName);
    return QDir(configHome).filePath(QStringLiteral("almanix/") + kFileName);
}

QString PreferencesPath() {
    if (!PathOverride().isEmpty())
        return PathOverride();
    return PreferencesPathFor(ExecutableDir());
}

QString PreferencesPathFor(const QString& executableDir) {
    const QDir dir(executableDir);
    // An installed copy (bin/ beside share/almanix/) keeps its settings in the user's folder,
    // even where bin/ happens to be writable (root, a prefix of the user's).
    const bool installed = QFileInfo(dir.filePath(QStringLiteral("../share/almanix"))).isDir();
    const bool writable = !installed && QFileInfo(executableDir).isWritable();
    return ChoosePreferencesPath(executableDir, QFileInfo::exists(dir.filePath(kFileName)),
                                 writable, ConfigHome());
}

void SetPreferencesPath(const QString& path) {
    PathOverride() = path;
}

Preferences LoadPreferences(QString* error) {
    if (error)
        error->clear();
    const Preferences defaults;
    Preferences prefs;
    const IniFile ini = IniFile::Load(PreferencesPath());
    prefs.devise = ini.ReadString(kSection, kDevise, defaults.devise);
    const QString valeurText = ini.ReadString(kSection, kValeur, QStringLiteral("6.55957"));
    if (const auto valeur = ParseFloatText(valeurText)) {
        prefs.valeur = *valeur;
    } else if (error) {
        *error = NotAFloatMessage(valeurText);
    }
    prefs.latitudeDeg = ini.ReadInteger(kSection, kLatitudeDeg, defaults.latitudeDeg);
    prefs.latitudeMin = ini.ReadInteger(kSection, kLatitudeMin, defaults.latitudeMin);
    prefs.longitudeDeg = ini.ReadInteger(kSection, kLongitudeDeg, defaults.longitudeDeg);
    prefs.longitudeMin = ini.ReadInteger(kSection, kLongitudeMin, defaults.longitudeMin);
    prefs.ville = ini.ReadString(kSection, kVille, defaults.ville);
    return prefs;
}

std::optional<QString> SavePreferencesAtExit(const Preferences& prefs) {
    if (QFileInfo::exists(PreferencesPath()))
        return std::nullopt;
    return WriteAll(prefs, QString::number(prefs.valeur, 'f', 5));
}

std::optional<QString> SavePreferencesFromOptions(const Preferences& prefs,
                                                  const QString& valeurText) {
    return WriteAll(prefs, valeurText);
}

} // namespace almanix
