// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/firstwindow.h"

#include <QApplication>

#include "app/frenchui.h"
#include "app/trayicons.h"

namespace almanix {

void PrepareForWindows() {
    static bool prepared = false;
    if (prepared || !QApplication::instance())
        return;
    prepared = true;
    InstallFrenchTranslation(*QApplication::instance());
    QApplication::setWindowIcon(ApplicationIcon());
}

} // namespace almanix
