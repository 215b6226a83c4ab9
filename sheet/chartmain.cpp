// SPDX-License-Identifier: GPL-3.0-or-later
// almanix-sheet-chart: almanix-sheet with the charts drawn, which almanix-sheet starts in its
// place for --chart. Its first argument is almanix-sheet's folder, the rest almanix-sheet's.

#include <QGuiApplication>
#include <cstdio>
#include <vector>

#include "platform/lastresort.h"
#include "platform/qtmessages.h"
#include "platform/standardstreams.h"
#include "sheetchart.h"
#include "sheetprogram.h"

int main(int argc, char** argv) {
    almanix::platform::OpenMissingStandardStreams();
    if (argc < 2) {
        std::fputs("almanix-sheet-chart : s'emploie par almanix-sheet --chart\n", stderr);
        return 2;
    }
    try {
        const QString programDir = QString::fromLocal8Bit(argv[1]);
        std::vector<char*> arguments{argv[0]};
        arguments.insert(arguments.end(), argv + 2, argv + argc);
        int count = static_cast<int>(arguments.size());
        arguments.push_back(nullptr);
        almanix::platform::RouteQtMessages(QStringLiteral("almanix-sheet"));
        // Drawn with the fonts of a graphical application, off screen unless the session
        // names a platform.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(count, arguments.data());
        return almanix::sheet::RunSheet(programDir, [](const almanix::sheet::ChartRequest& chart) {
            return almanix::sheet::ChartSvg(chart.kind, chart.day, chart.place, chart.city,
                                            *chart.zone, chart.now);
        });
    } catch (...) {
        return almanix::platform::ReportInternalError(QStringLiteral("almanix-sheet"));
    }
}
