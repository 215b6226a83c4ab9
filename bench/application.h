// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application object the widgets' benchmarks need; the offscreen platform does without a
// display.

#include <QApplication>

namespace almanix::bench {

inline void EnsureApplication() {
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "almanix-bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives until the process ends
}

} // namespace almanix::bench
