// Almanix: the tray program. One copy per user session; no window until a menu entry opens one.

#include <QApplication>
#include <QSessionManager>
#include <cstdio>

#include "almanix/version.h"
#include "app/frenchui.h"
#include "app/traycontroller.h"
#include "app/trayicons.h"
#include "platform/autostart.h"
#include "platform/session.h"
#include "platform/singleinstance.h"

int main(int argc, char** argv) {
    using namespace almanix;

    // Before any window or tray icon: a second copy leaves at once, silently.
    platform::SingleInstanceLock lock;
    if (lock.TryAcquire(platform::LockFolder()) ==
        platform::SingleInstanceLock::Outcome::HeldByAnother)
        return 0;

    // Qt would abort with an English message of its own.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("Almanix : pas de session graphique (DISPLAY et WAYLAND_DISPLAY sont vides).\n",
                   stderr);
        return 1;
    }

    QApplication app(argc, argv);
    UsePointForNumbers();
    QApplication::setApplicationName(QStringLiteral("Almanix"));
    QApplication::setApplicationVersion(QString::fromLatin1(kFileVersion));
    QApplication::setDesktopFileName(QStringLiteral("almanix"));
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFrenchTranslation(app);

    // A restart registered at the end of the last session serves once.
    platform::RemoveOwnAutostartEntry();

    TrayController tray;
    platform::InstallTerminationHandlers([&tray] { tray.quitUnattended(); });
    // The session manager asks for our data when the session ends; it then tells us to quit.
    // The next logon starts us through our own autostart entry, not through the manager.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &tray,
                     [&tray](QSessionManager& manager) {
                         manager.setRestartHint(QSessionManager::RestartNever);
                         tray.onSessionEnding();
                     });

    return QApplication::exec();
}
