// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtmessages.h"

#include <cstdio>

#include "platform/quotedtext.h"

namespace almanix::platform {
namespace {

QString& ProgramName() {
    static QString name;
    return name;
}

QString Kind(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("trace");
    case QtInfoMsg:
        return QStringLiteral("information");
    case QtWarningMsg:
        return QStringLiteral("avertissement");
    case QtCriticalMsg:
        return QStringLiteral("erreur");
    case QtFatalMsg:
        return QStringLiteral("erreur fatale");
    }
    return QStringLiteral("message");
}

void WriteQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    const QByteArray line = (QtMessageLine(ProgramName(), type, text) + '\n').toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

QString QtMessageLine(const QString& program, QtMsgType type, const QString& text) {
    return QStringLiteral("%1 : %2 de Qt, en anglais : « %3 »")
        .arg(program, Kind(type), EscapeControls(text));
}

void RouteQtMessages(const QString& program) {
    ProgramName() = program;
    qInstallMessageHandler(WriteQtMessage);
}

} // namespace almanix::platform
