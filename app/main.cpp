// Almanix: the tray program. One copy per user session; no window until a menu entry opens one.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSessionManager>
#include <cstdio>

#include "app/frenchui.h"
#include "app/mainform.h"
#include "platform/instancechannel.h"
#include "platform/session.h"
#include "platform/showinfront.h"
#include "platform/singleinstance.h"

int main(int argc, char** argv) {
    using namespace almanix;

    // Before any window or tray icon: a second copy asks the running one to show its day
    // sheet and leaves at once.
    platform::SingleInstanceLock lock;
    const QString lockFolder = platform::LockFolder();
    const auto instance = lock.TryAcquire(lockFolder);
    if (instance == platform::SingleInstanceLock::Outcome::HeldByAnother) {
        platform::RequestDaySheet(lockFolder, qEnvironmentVariable("XDG_ACTIVATION_TOKEN"), 800);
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
    platform::InstanceChannel secondStarts;
    if (instance == platform::SingleInstanceLock::Outcome::Acquired)
        secondStarts.listen(lockFolder);
    QAction* daySheet = form.PopupMenu1()->findChild<QAction*>(QStringLiteral("Jour1"));
    QObject::connect(&secondStarts, &platform::InstanceChannel::daySheetRequested, daySheet,
                     [daySheet](const QString& token) {
                         platform::SetActivationToken(token);
                         daySheet->trigger();
                     });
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
