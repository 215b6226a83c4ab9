// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reminderstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/preferenceslocation.h"
#include "platform/quotedtext.h"
#include "platform/sessionenvironment.h"
#include "platform/stdstring.h"

namespace almanix::platform {
namespace {

const QString kFolderName = ToQString(kPreferencesFolderName);
const QString kFileName = QStringLiteral("rappels");
const QString kPortableFileName = QStringLiteral("almanix.rappels");
// A few dozen keys a day at most: anything much longer is not this file.
constexpr qint64 kLargestFile = 64 * 1024;
constexpr qsizetype kDateLength = 10; // "2026-12-13"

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

QString Unreadable(const QString& path) {
    return QStringLiteral("Almanix : le fichier des rappels %1 est illisible ; les rappels du "
                          "jour pourront être donnés une seconde fois.")
        .arg(Quoted(path));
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
    QFile file(path);
    if (!file.exists())
        return read;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile) {
        read.problem = Unreadable(path);
        return read;
    }
    bool corrupt = false;
    for (QByteArray line : file.readAll().split('\n')) {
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
        return day != today && day != today.addDays(-1);
    });
}

QString WriteReminderState(const QString& path, std::set<std::string> keys, QDate today) {
    KeepRecentReminderKeys(keys, today);
    QByteArray text;
    for (const std::string& key : keys)
        text += QByteArray::fromStdString(key) + '\n';
    const QFileInfo info(path);
    QSaveFile file(path);
    if (!QDir().mkpath(info.absolutePath()) || !file.open(QIODevice::WriteOnly) ||
        file.write(text) != text.size() || !file.commit())
        return QStringLiteral("Almanix : le fichier des rappels %1 ne peut être écrit ; un "
                              "rappel pourra être donné une seconde fois.")
            .arg(Quoted(path));
    return {};
}

} // namespace almanix::platform
