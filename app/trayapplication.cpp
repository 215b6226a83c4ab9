#include "app/trayapplication.h"

#include "platform/lastresort.h"

namespace almanix {

bool TrayApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!failed_) {
            failed_ = true;
            platform::ReportInternalError(QStringLiteral("Almanix"));
        }
        // Every running loop ends, nested ones too; main() then lets the controller save, and goes.
        exit(platform::kInternalErrorExit);
        return false;
    }
}

} // namespace almanix
