// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/trayapplication.h"

#include "platform/lastresort.h"

namespace almanix {

bool TrayApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!m_failed) {
            m_failed = true;
            platform::ReportInternalError(QStringLiteral("Almanix"));
        }
        // Every running loop ends, nested ones too; main() then lets the controller save, and goes.
        exit(platform::kInternalErrorExit);
        return false;
    }
}

} // namespace almanix
