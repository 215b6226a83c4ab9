// Almanix: the tray program. One copy per user session; no window until a menu entry opens one.

#include <QApplication>
#include <QSessionManager>
#include <cstdio>

#include "app/frenchui.h"
#include "app/mainform.h"
#include "app/trayicons.h"
#include "platform/preferenceslocation.h"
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
    QApplication::setApplicationVersion(QStringLiteral("2.1.1.0"));
    QApplication::setDesktopFileName(QStringLiteral("almanix"));
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFrenchTranslation(app);

    // A restart registered at the end of the last session serves once.
    platform::RemoveOwnAutostartEntry();

    TForm1 form(platform::PreferencesFileFor(QCoreApplication::applicationDirPath()));
    platform::InstallTerminationHandlers([&form] { form.EndBySignal(); });
    // The session manager asks for our data when the session ends; it then tells us to quit.
    // The next logon starts us through our own autostart entry, not through the manager.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager& manager) {
                         manager.setRestartHint(QSessionManager::RestartNever);
                         form.WMEndSession();
                     });

    return QApplication::exec();
}
