// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/sessionenvironment.h"

namespace almanix::platform {
namespace {

// The key that marks an entry as written by this program.
constexpr char kMarkerLine[] = "X-Almanix-RunOnce=true";
// An entry larger than this is not one of ours; no need to read it whole.
constexpr qint64 kMaxEntrySize = 64 * 1024;

bool NeedsQuoting(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (argument.isEmpty())
        return true;
    for (const QChar ch : argument)
        if (reserved.contains(ch))
            return true;
    return false;
}

bool HasUnrepresentableControl(const QString& text) {
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if ((c < 0x20 && c != u'\n' && c != u'\t' && c != u'\r') || c == 0x7F)
            return true;
    }
    return false;
}

// The running executable's path. After an upgrade replaced the file under a running copy, the
// kernel reports the old one as "<path> (deleted)": the new file at <path> is what to start.
QString RunningExecutable() {
    QString path = QCoreApplication::applicationFilePath();
    const QString deleted = QStringLiteral(" (deleted)");
    if (path.endsWith(deleted) && !QFileInfo(path).isFile())
        path.chop(deleted.size());
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

QString AutostartEntryPath() {
    QString config = SessionVariable(QStringLiteral("XDG_CONFIG_HOME"));
    if (config.isEmpty() || !QDir::isAbsolutePath(config)) {
        QString home = SessionVariable(QStringLiteral("HOME"));
        if (home.isEmpty())
            home = QDir::homePath();
        config = home + QStringLiteral("/.config");
    }
    return QDir::cleanPath(config + QStringLiteral("/autostart/almanix.desktop"));
}

QString DesktopExecArgument(const QString& argument) {
    // 1. The Exec quoting rule.
    QString quoted;
    if (NeedsQuoting(argument)) {
        quoted += QLatin1Char('"');
        for (const QChar ch : argument) {
            if (ch == u'"' || ch == u'`' || ch == u'$' || ch == u'\\')
                quoted += QLatin1Char('\\');
            quoted += ch;
        }
        quoted += QLatin1Char('"');
    } else {
        quoted = argument;
    }
    // 2. A literal % is written %% (a single one would start a field code).
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // 3. The escapes of a string value, undone first by the reader.
    QString value;
    for (const QChar ch : quoted) {
        switch (ch.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        default:
            value += ch;
        }
    }
    return value;
}

QByteArray AutostartEntryText(const QString& executable) {
    if (executable.isEmpty() || HasUnrepresentableControl(executable))
        return {};
    QByteArray text;
    text += "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=Almanix\n";
    text += "Comment=Relance unique d'Almanix à l'ouverture de la session\n";
    text += "Exec=" + DesktopExecArgument(executable).toUtf8() + "\n";
    text += "Terminal=false\n";
    text += "NoDisplay=true\n";
    text += QByteArray(kMarkerLine) + "\n";
    return text;
}

bool IsOwnAutostartEntry(const QString& entryPath) {
    QFile file(entryPath);
    const QFileInfo info(entryPath);
    if (!info.isFile() || info.size() > kMaxEntrySize || !file.open(QIODevice::ReadOnly))
        return false;
    bool inMainGroup = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && line.left(equals).trimmed() + '=' + line.mid(equals + 1).trimmed() ==
                              QByteArrayView(kMarkerLine))
            return true;
    }
    return false;
}

AutostartWrite WriteAutostartEntry(const QString& entryPath, const QString& executable,
                                   QString* error) {
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return AutostartWrite::Failed;
    };
    const QFileInfo existing(entryPath);
    if ((existing.exists() || existing.isSymLink()) && !IsOwnAutostartEntry(entryPath))
        return AutostartWrite::ForeignEntryKept;

    const QByteArray text = AutostartEntryText(executable);
    if (text.isEmpty())
        return fail(QStringLiteral("Le chemin du programme ne peut pas figurer dans une entrée "
                                   "de démarrage : %1")
                        .arg(executable));
    if (!QDir().mkpath(existing.absolutePath()))
        return fail(
            QStringLiteral("Impossible de créer le dossier %1").arg(existing.absolutePath()));
    QSaveFile file(entryPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return fail(QStringLiteral("Impossible d'écrire dans %1").arg(entryPath));
    return AutostartWrite::Written;
}

bool RemoveOwnAutostartEntryAt(const QString& entryPath) {
    return IsOwnAutostartEntry(entryPath) && QFile::remove(entryPath);
}

bool RegisterRestartAtNextLogon() {
    // A foreign entry of the same name is the user's and already says what to do at logon.
    const QString executable = RunningExecutable();
    return !executable.isEmpty() &&
           WriteAutostartEntry(AutostartEntryPath(), executable) != AutostartWrite::Failed;
}

void RemoveOwnAutostartEntry() {
    RemoveOwnAutostartEntryAt(AutostartEntryPath());
}

} // namespace almanix::platform
