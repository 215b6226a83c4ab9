// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tray program's application object: an exception that escapes an event handler is caught
// before it can unwind through Qt, reported in one French line on stderr, and ends the event
// loop with kInternalErrorExit; the normal exit path (the tray controller's destruction, which
// saves the settings) then runs as after "Quitter".

#include <QApplication>

namespace almanix {

class TrayApplication : public QApplication {
public:
    TrayApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

    // True once an exception escaped an event handler.
    bool failed() const { return m_failed; }

private:
    bool m_failed = false;
};

} // namespace almanix
