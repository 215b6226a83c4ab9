#include "app/preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>

#include "app/inifile.h"
#include "app/numbertext.h"
#include "app/smallfile.h"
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

// Only the user's own configuration folder is trusted with links of other users (an
// administrator's); beside a portable copy of the program, in a folder others may write into,
// such a link may have been planted to have the file's target read or replaced.
OtherUsersLinks LinksRuleFor(const QString& path) {
    const QString ownFolder =
        QDir::cleanPath(QDir(ConfigHome()).filePath(QStringLiteral("almanix")));
    return QFileInfo(path).absolutePath() == ownFolder ? OtherUsersLinks::Follow
                                                       : OtherUsersLinks::Refuse;
}

// Writes the seven values in the file's order; valeurText is the rate's text.
std::optional<QString> WriteAll(const Preferences& prefs, const QString& valeurText) {
    const QString path = PreferencesPath();
    const OtherUsersLinks links = LinksRuleFor(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString refusal;
    IniFile ini = IniFile::Load(path, &refusal, links);
    if (!refusal.isEmpty()) // what it holds would be lost
        return CannotWriteMessage(path, refusal);
    ini.WriteString(kSection, kDevise, prefs.devise);
    ini.WriteString(kSection, kValeur, valeurText);
    ini.WriteInteger(kSection, kLatitudeDeg, prefs.latitudeDeg);
    ini.WriteInteger(kSection, kLatitudeMin, prefs.latitudeMin);
    ini.WriteInteger(kSection, kLongitudeDeg, prefs.longitudeDeg);
    ini.WriteInteger(kSection, kLongitudeMin, prefs.longitudeMin);
    ini.WriteString(kSection, kVille, prefs.ville);
    return ini.Save(path, links);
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

bool PositionInRange(const Preferences& prefs) {
    const auto minutesOk = [](qint32 minutes) { return minutes >= 0 && minutes <= kMinutesMax; };
    return std::abs(static_cast<qint64>(prefs.latitudeDeg)) * 60 + prefs.latitudeMin <=
               kLatitudeDegMax * 60 &&
           minutesOk(prefs.latitudeMin) && minutesOk(prefs.longitudeMin) &&
           std::abs(static_cast<qint64>(prefs.longitudeDeg)) <= kLongitudeDegMax;
}

Preferences LoadPreferences(QString* error, QStringList* warnings) {
    if (error)
        error->clear();
    if (warnings)
        warnings->clear();
    const Preferences defaults;
    Preferences prefs;
    const QString path = PreferencesPath();
    QString refusal;
    const IniFile ini = IniFile::Load(path, &refusal, LinksRuleFor(path));
    if (!refusal.isEmpty() && warnings)
        warnings->append(QStringLiteral("Impossible de lire %1 : %2 ; les réglages par défaut "
                                        "sont utilisés")
                             .arg(path, refusal));
    prefs.devise = ini.ReadString(kSection, kDevise, defaults.devise);
    const QString valeurText = ini.ReadString(kSection, kValeur, QStringLiteral("6.55957"));
    const auto valeur = ParseFloatText(valeurText);
    if (valeur && *valeur > 0) {
        prefs.valeur = *valeur;
    } else if (error) {
        *error = valeur ? QStringLiteral("'%1' n'est pas un taux correct : le taux doit être un "
                                         "nombre positif")
                              .arg(valeurText)
                        : NotAFloatMessage(valeurText);
    }
    prefs.latitudeDeg = ini.ReadInteger(kSection, kLatitudeDeg, defaults.latitudeDeg);
    prefs.latitudeMin = ini.ReadInteger(kSection, kLatitudeMin, defaults.latitudeMin);
    prefs.longitudeDeg = ini.ReadInteger(kSection, kLongitudeDeg, defaults.longitudeDeg);
    prefs.longitudeMin = ini.ReadInteger(kSection, kLongitudeMin, defaults.longitudeMin);
    if (!PositionInRange(prefs)) {
        if (warnings)
            warnings->append(QStringLiteral("Position hors limites dans %1 (latitude %2° %3', "
                                            "longitude %4° %5') : la position de Paris est "
                                            "utilisée")
                                 .arg(path, QString::number(prefs.latitudeDeg),
                                      QString::number(prefs.latitudeMin),
                                      QString::number(prefs.longitudeDeg),
                                      QString::number(prefs.longitudeMin)));
        prefs.latitudeDeg = defaults.latitudeDeg;
        prefs.latitudeMin = defaults.latitudeMin;
        prefs.longitudeDeg = defaults.longitudeDeg;
        prefs.longitudeMin = defaults.longitudeMin;
    }
    prefs.ville = ini.ReadString(kSection, kVille, defaults.ville);
    return prefs;
}

std::optional<QString> SavePreferencesAtExit(const Preferences& prefs) {
    if (EntryExists(PreferencesPath()))
        return std::nullopt;
    return WriteAll(prefs, QString::number(prefs.valeur, 'f', 5));
}

std::optional<QString> SavePreferencesFromOptions(const Preferences& prefs,
                                                  const QString& valeurText) {
    return WriteAll(prefs, valeurText);
}

} // namespace almanix
