#include "platform/aboutbox.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>

#include "platform/quickcommands.h"

namespace almanix::platform {

QString AboutApplicationText() {
    return QStringLiteral("Almanix 2.1.1");
}

QString AboutCreditsText() {
    return QStringLiteral("Almanix, les utilitaires de la zone de notification, "
                          "par l'équipe Almanix.\r\n"
                          "Remarques et suggestions : écrivez à l'équipe Almanix "
                          "par le suivi du projet.");
}

QMessageBox* ShowAbout(QWidget* parent) {
    static QPointer<QMessageBox> open;
    if (!open) {
        open = new QMessageBox(parent);
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->setWindowModality(Qt::NonModal); // the program's other windows stay usable
        open->setWindowTitle(QStringLiteral("À propos d'Almanix"));
        open->setTextFormat(Qt::PlainText);
        open->setText(AboutApplicationText());
        open->setInformativeText(
            AboutCreditsText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        open->setStandardButtons(QMessageBox::Ok);
        const QIcon icon = QApplication::windowIcon();
        if (icon.isNull())
            open->setIcon(QMessageBox::Information);
        else
            open->setIconPixmap(icon.pixmap(32, 32));
        if (!icon.isNull())
            open->setWindowIcon(icon);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

} // namespace almanix::platform
