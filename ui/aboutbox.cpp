// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/aboutbox.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>

#include "almanix/version.h"
#include "ui/messagebox.h"

namespace almanix::ui {

QString AboutApplicationText() {
    return QStringLiteral("Almanix ") + QString::fromLatin1(kVersion);
}

QString AboutCreditsText() {
    return QCoreApplication::translate("AboutBox",
                                       "Almanix, les utilitaires de la zone de notification, "
                                       "par l'équipe Almanix.") +
           QStringLiteral("\r\n") +
           QCoreApplication::translate("AboutBox",
                                       "Remarques et suggestions : écrivez à l'équipe Almanix "
                                       "par le suivi du projet.") +
           QStringLiteral("\r\n") +
           QCoreApplication::translate("AboutBox",
                                       "Logiciel libre sous licence GNU GPL version 3 ou "
                                       "ultérieure (GPL-3.0-or-later).") +
           QStringLiteral("\r\n") +
           QCoreApplication::translate("AboutBox",
                                       "Contient des données de GeoNames (geonames.org), "
                                       "CC BY 4.0.");
}

QMessageBox* ShowAbout(QWidget* parent) {
    static QPointer<QMessageBox> open;
    if (!open) {
        open = NewMessageBox(parent);
        open->setWindowTitle(QCoreApplication::translate("AboutBox", "À propos d'Almanix"));
        open->setText(AboutApplicationText());
        open->setInformativeText(
            AboutCreditsText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        const QIcon icon = QApplication::windowIcon();
        if (icon.isNull())
            open->setIcon(QMessageBox::Information);
        else
            open->setIconPixmap(icon.pixmap(32, 32));
    }
    ShowInFront(open);
    return open;
}

} // namespace almanix::ui
