// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reminderstate.h"

#include <cstdlib>

#include <QDir>
#include <QFileInfo>

#include "platform/preferenceslocation.h"
#include "platform/quotedtext.h"
#include "platform/sessionenvironment.h"
#include "platform/settingsmessages.h"
#include "platform/stdstring.h"
#include "settings/smallfile.h"

namespace almanix::platform {
namespace {

const QString kFolderName = ToQString(kPreferencesFolderName);
const QString kFileName = QStringLiteral("rappels");
const QString kPortableFileName = QStringLiteral("almanix.rappels");
constexpr qsizetype kDateLength = 10; // "2026-12-13"
// Keys are kept this many days either side of today: a clock set a few days ahead and back
// again finds the days it passed through still given.
constexpr qint64 kKeptDays = 7;

// The day of a key "2026-12-13 fete", or an invalid date when the line is no key.
QDate KeyDay(const QByteArray& line) {
    if (line.size() < kDateLength + 2 || line.at(kDateLength) != ' ')
        return {};
    for (qsizetype i = kDateLength + 1; i < line.size(); ++i) {
        const char c = line.at(i);
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return {};
    }
    return QDate::fromString(QString::fromLatin1(line.left(kDateLength)), Qt::ISODate);
}

// Where others may write, as beside a portable copy, a link another user owns may have been
// planted to have its target replaced: links of others are followed only in the user's own
// state folder, as the settings file's are in the user's own configuration folder.
OtherUsersLinks LinksAt(const QString& path) {
    const QString ownFolder = QDir::cleanPath(QDir(StateHome()).filePath(kFolderName));
    return QFileInfo(path).absolutePath() == ownFolder ? OtherUsersLinks::Follow
                                                       : OtherUsersLinks::Refuse;
}

// " (disque plein)" after the path, or nothing when the fact says enough.
QString Why(const std::optional<Problem>& problem) {
    const QString reason = problem ? FileFaultReason(problem->cause) : QString();
    return reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason);
}

QString Unreadable(const QString& path, const std::optional<Problem>& problem = std::nullopt) {
    return QStringLiteral("Almanix : le fichier des rappels %1 est illisible%2 ; les rappels du "
                          "jour pourront être donnés une seconde fois.")
        .arg(Quoted(path), Why(problem));
}

} // namespace

QString StateHome() {
    return XdgBaseFolder(QStringLiteral("XDG_STATE_HOME"), QStringLiteral(".local/state"));
}

QString ReminderStatePath(const QString& preferencesPath) {
    const QFileInfo ini(preferencesPath);
    const QString ownFolder = QDir::cleanPath(QDir(ConfigHome()).filePath(kFolderName));
    if (QDir::cleanPath(ini.absolutePath()) == ownFolder)
        return QDir(StateHome()).filePath(kFolderName + u'/' + kFileName);
    return ini.dir().filePath(kPortableFileName);
}

ReminderStateRead ReadReminderState(const QString& path) {
    ReminderStateRead read;
    const SmallFileRead file = ReadSmallFile(ToStdString(path), LinksAt(path));
    if (file.problem) {
        read.problem = Unreadable(path, file.problem);
        return read;
    }
    bool corrupt = false;
    for (QByteArray line : QByteArray::fromStdString(file.bytes).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (KeyDay(line).isValid())
            read.keys.insert(line.toStdString());
        else
            corrupt = true;
    }
    if (corrupt)
        read.problem = Unreadable(path);
    return read;
}

void KeepRecentReminderKeys(std::set<std::string>& keys, QDate today) {
    std::erase_if(keys, [&](const std::string& key) {
        const QDate day = KeyDay(QByteArray::fromStdString(key));
        return !day.isValid() || std::abs(day.daysTo(today)) > kKeptDays;
    });
}

QString WriteReminderState(const QString& path, std::set<std::string> keys, QDate today) {
    KeepRecentReminderKeys(keys, today);
    std::string text;
    for (const std::string& key : keys)
        text += key + '\n';
    const std::string file = ToStdString(path);
    MakeParentFolders(file);
    if (const std::optional<Problem> problem = ReplaceSmallFile(file, text, LinksAt(path)))
        return QStringLiteral("Almanix : le fichier des rappels %1 ne peut être écrit%2 ; un "
                              "rappel pourra être donné une seconde fois.")
            .arg(Quoted(path), Why(problem));
    return {};
}

} // namespace almanix::platform
