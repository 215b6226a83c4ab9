// SPDX-License-Identifier: GPL-3.0-or-later
// almanix-sheet: the day sheet in a terminal, for any date and place. The charts are drawn by
// a program of their own, almanix-sheet-chart, started in its place: the sheet alone loads no
// graphics library and starts faster.

#include <QCoreApplication>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/lastresort.h"
#include "platform/qtmessages.h"
#include "platform/standardstreams.h"
#include "platform/systemerror.h"
#include "sheetoptions.h"
#include "sheetprogram.h"

namespace {

constexpr int kCannotDrawExit = 1;
constexpr const char* kChartProgram = "almanix-sheet-chart";

// Where almanix-sheet-chart is: beside this program (the build, a portable copy), else in the
// installed tree's libexec/almanix/.
std::vector<std::filesystem::path> ChartProgramCandidates(const std::filesystem::path& dir) {
    return {dir / kChartProgram, dir / ".." / "libexec" / "almanix" / kChartProgram};
}

// Why the program at path could not be started, from execv's error: what is there, named as it is.
QString StartFault(const std::string& path, int error) {
    struct stat entry {};
    if (::stat(path.c_str(), &entry) == 0) {
        if (S_ISDIR(entry.st_mode))
            return almanix::platform::SystemErrorText(EISDIR);
        if (error == EACCES && (entry.st_mode & 0111) == 0)
            return QStringLiteral("ce n'est pas un fichier exécutable");
    }
    if (error == ENOEXEC)
        return QStringLiteral("ce n'est pas un programme, ou il est abîmé");
    return almanix::platform::SystemErrorText(error);
}

// Replaces this process with almanix-sheet-chart, given this program's folder then the same
// arguments; returns only when it cannot.
int StartChartProgram(int argc, char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path dir = self.parent_path();
    const std::string dirText = dir.string();
    // The first candidate that is there tells why it failed; one missing says no more.
    QString fault = almanix::platform::SystemErrorText(ENOENT);
    bool found = false;
    for (const std::filesystem::path& candidate : ChartProgramCandidates(dir)) {
        const std::string path = candidate.lexically_normal().string();
        std::vector<char*> arguments{const_cast<char*>(path.c_str()),
                                     const_cast<char*>(dirText.c_str())};
        arguments.insert(arguments.end(), argv + 1, argv + argc);
        arguments.push_back(nullptr);
        execv(path.c_str(), arguments.data());
        const int failure = errno;
        if (!found && failure != ENOENT && failure != ENOTDIR) {
            fault = StartFault(path, failure);
            found = true;
        }
    }
    std::fprintf(stderr, "%s\n",
                 QStringLiteral("almanix-sheet : les graphiques ne peuvent pas être dessinés : "
                                "%1 ne peut pas être lancé (%2)")
                     .arg(QString::fromLatin1(kChartProgram), fault)
                     .toUtf8()
                     .constData());
    return kCannotDrawExit;
}

} // namespace

int main(int argc, char** argv) {
    almanix::platform::OpenMissingStandardStreams();
    try {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        if (almanix::sheet::AsksForChart(arguments))
            return StartChartProgram(argc, argv);
        almanix::platform::RouteQtMessages(QStringLiteral("almanix-sheet"));
        QCoreApplication app(argc, argv);
        return almanix::sheet::RunSheet(QCoreApplication::applicationDirPath(), {});
    } catch (...) {
        return almanix::platform::ReportInternalError(QStringLiteral("almanix-sheet"));
    }
}
