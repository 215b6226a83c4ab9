// Almanix: the tray program. One copy per user session; no window until a menu entry opens one.

#include <QApplication>
#include <QMenu>
#include <QSessionManager>
#include <cstdio>

#include "app/frenchui.h"
#include "app/mainform.h"
#include "app/secondstart.h"
#include "platform/session.h"
#include "platform/singleinstance.h"

int main(int argc, char** argv) {
    using namespace almanix;

    // Before any window or tray icon: a second copy asks the running one to show its day
    // sheet and leaves at once.
    platform::SingleInstanceLock lock;
    const QString lockFolder = platform::LockFolder();
    const auto instance = lock.TryAcquire(lockFolder);
    if (instance == platform::SingleInstanceLock::Outcome::HeldByAnother) {
        AskRunningCopyForDaySheet(lockFolder);
        return 0;
    }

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
    QApplication::setQuitOnLastWindowClosed(false);

    // A restart registered at the end of the last session serves once.
    platform::RemoveOwnAutostartEntry();

    TForm1 form;
    if (instance == platform::SingleInstanceLock::Outcome::Acquired)
        ListenForSecondStarts(lockFolder, form.PopupMenu1()->findChild<QAction*>("Jour1"));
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
