// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the tray program's start-up figures: the least a Qt program needs to show an
// icon in the notification area with a menu of the same 13 entries and 2 separators.

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QPixmap picture(22, 22);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.setPen(Qt::red);
        p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("6"));
    }

    QMenu menu;
    for (const char* caption : {"&Horloge", "&Calendrier", "E&phéméride", "C&alculette", "&Euro",
                                "&Bloc-Notes", "&Minimiser fenêtres", "Mém&oire", "", "&Options",
                                "Almanix &Infos", "&Aide", "", "&Quitter"}) {
        if (*caption)
            menu.addAction(QString::fromUtf8(caption));
        else
            menu.addSeparator();
    }
    QObject::connect(menu.actions().last(), &QAction::triggered, &app, &QApplication::quit);

    QSystemTrayIcon tray{QIcon(picture)};
    tray.setToolTip(QStringLiteral("Almanix"));
    tray.setContextMenu(&menu);
    tray.show();
    return QApplication::exec();
}
