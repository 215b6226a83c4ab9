#pragma once

// Runs the built almanix-sheet as users run it: in a time zone, without preferences.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace almanix::testing {

struct SheetRun {
    int exitCode;
    QString out;
    QString err;
};

inline SheetRun RunSheet(const QStringList& args,
                         const QString& tz = QStringLiteral("Europe/Paris")) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), tz);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/nonexistent"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ALMANIX_SHEET_PROGRAM), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace almanix::testing
