// SPDX-License-Identifier: GPL-3.0-or-later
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

// program: the built one, or a copy of it placed beside a preferences file.
inline SheetRun RunSheet(const QStringList& args,
                         const QString& tz = QStringLiteral("Europe/Paris"),
                         const QString& program = QStringLiteral(ALMANIX_SHEET_PROGRAM)) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), tz);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/nonexistent"));
    // Place names as GeoNames writes them, whatever language the session speaks.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace almanix::testing
