// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program speaks French whatever the session's language: its dates, day and month names
// are written the French way too, not in the system locale's.

#include <QLocale>

namespace almanix::ui {

inline QLocale FrenchLocale() {
    return QLocale(QLocale::French, QLocale::France);
}

} // namespace almanix::ui
