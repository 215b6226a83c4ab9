// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frenchui.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "ui/frenchlocale.h"

namespace almanix {

bool InstallFrenchTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(ui::FrenchLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void UsePointForNumbers() {
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace almanix
