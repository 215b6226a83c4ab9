// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/programlauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "platform/sessionenvironment.h"

namespace almanix::platform {
namespace {

ProgramStarter& starter() {
    static ProgramStarter installed;
    return installed;
}

bool IsExecutableFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

QList<ProgramCandidate> Candidates(QuickProgram job) {
    switch (job) {
    case QuickProgram::DateTimeSettings:
        return {
            {QStringLiteral("gnome-control-center"), {QStringLiteral("datetime")}},
            {QStringLiteral("systemsettings"), {QStringLiteral("kcm_clock")}},
            {QStringLiteral("kcmshell6"), {QStringLiteral("kcm_clock")}},
            {QStringLiteral("kcmshell5"), {QStringLiteral("clock")}},
            {QStringLiteral("cinnamon-settings"), {QStringLiteral("calendar")}},
            {QStringLiteral("time-admin"), {}},
        };
    case QuickProgram::Calculator:
        return {
            {QStringLiteral("gnome-calculator"), {}}, {QStringLiteral("kcalc"), {}},
            {QStringLiteral("galculator"), {}},       {QStringLiteral("mate-calc"), {}},
            {QStringLiteral("qalculate-gtk"), {}},    {QStringLiteral("xcalc"), {}},
        };
    case QuickProgram::TextEditor:
        return {
            {QStringLiteral("gnome-text-editor"), {}},
            {QStringLiteral("gedit"), {}},
            {QStringLiteral("kate"), {}},
            {QStringLiteral("kwrite"), {}},
            {QStringLiteral("mousepad"), {}},
            {QStringLiteral("pluma"), {}},
            {QStringLiteral("xed"), {}},
            {QStringLiteral("featherpad"), {}},
        };
    }
    return {};
}

std::optional<ProgramLaunch> FindProgram(QuickProgram job, const QString& searchPath) {
    const QStringList dirs = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const ProgramCandidate& candidate : Candidates(job)) {
        for (const QString& dir : dirs) {
            if (!QDir::isAbsolutePath(dir))
                continue;
            const QString path = QDir(dir).filePath(candidate.name);
            if (IsExecutableFile(path))
                return ProgramLaunch{QDir::cleanPath(path), candidate.arguments};
        }
    }
    return std::nullopt;
}

bool StartDetached(const ProgramLaunch& launch) {
    const QProcessEnvironment env = SessionEnvironment();
    QString home = env.value(QStringLiteral("HOME"));
    if (home.isEmpty() || !QFileInfo(home).isDir())
        home = QDir::homePath();

    QProcess process;
    process.setProgram(launch.program);
    process.setArguments(launch.arguments);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

void SetProgramStarter(ProgramStarter newStarter) {
    starter() = std::move(newStarter);
}

bool IsAvailable(QuickProgram job) {
    return FindProgram(job, SessionVariable(QStringLiteral("PATH"))).has_value();
}

void Start(QuickProgram job) {
    const auto launch = FindProgram(job, SessionVariable(QStringLiteral("PATH")));
    if (!launch)
        return;
    // As the menu has always done, a start that fails is not reported.
    if (starter())
        starter()(*launch);
    else
        StartDetached(*launch);
}

} // namespace almanix::platform
