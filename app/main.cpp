// SPDX-License-Identifier: GPL-3.0-or-later
// Almanix: the tray program. One copy per user session; no window until a menu entry opens one.

#include <QSessionManager>
#include <cerrno>
#include <cstdio>

#include "almanix/version.h"
#include "app/frenchui.h"
#include "app/secondstart.h"
#include "app/trayapplication.h"
#include "app/traycontroller.h"
#include "app/traymenu.h"
#include "platform/autostart.h"
#include "platform/instancechannel.h"
#include "platform/lastresort.h"
#include "platform/preferenceslocation.h"
#include "platform/qtmessages.h"
#include "platform/quotedtext.h"
#include "platform/resourcelimits.h"
#include "platform/singleinstance.h"
#include "platform/standardstreams.h"
#include "platform/systemerror.h"
#include "platform/terminationsignals.h"

namespace {

// What the program needs to start and run with its windows open, with room to spare: measured
// on X11 with the day sheet open, 18 descriptors and a peak of 187 MiB of address space (the
// C library's per-thread memory pools, 64 MiB each, take more when the space allows).
constexpr almanix::platform::ResourceNeeds kNeeds{64, 256 * 1024 * 1024};

int RunTray(int argc, char** argv) {
    using namespace almanix;

    // Short of either, Qt's libraries crash, or the program runs without saving what it should.
    if (const QString shortage = platform::RaiseLimitsOrSayWhy(QStringLiteral("Almanix"), kNeeds);
        !shortage.isEmpty()) {
        std::fprintf(stderr, "%s\n", shortage.toUtf8().constData());
        return 1;
    }

    // Before any window or tray icon: a second copy asks the running one to show its day
    // sheet and leaves at once.
    platform::SingleInstanceLock lock;
    const QString lockFolder = platform::LockFolder();
    const auto instance = lock.TryAcquire(lockFolder);
    switch (instance) {
    case platform::SingleInstanceLock::Outcome::HeldByAnother:
        AskRunningCopyForDaySheet(lockFolder);
        return 0;
    case platform::SingleInstanceLock::Outcome::Unavailable:
        std::fputs("Almanix : aucun dossier privé sûr pour le verrou, le programme démarre sans "
                   "lui (plusieurs copies pourront tourner ensemble).\n",
                   stderr);
        break;
    case platform::SingleInstanceLock::Outcome::NoDescriptor:
        std::fprintf(
            stderr, "%s\n",
            QStringLiteral("Almanix : le verrou de la copie unique n'a pu être ouvert (%1) ; "
                           "le programme s'arrête.")
                .arg(platform::SystemErrorText(EMFILE))
                .toUtf8()
                .constData());
        return 1;
    case platform::SingleInstanceLock::Outcome::Acquired:
        break;
    }

    // Qt would abort with an English message of its own.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("Almanix : pas de session graphique (DISPLAY et WAYLAND_DISPLAY sont vides).\n",
                   stderr);
        return 1;
    }

    platform::RouteQtMessages(QStringLiteral("Almanix"));
    TrayApplication app(argc, argv);
    UsePointForNumbers();
    QApplication::setApplicationName(QStringLiteral("Almanix"));
    QApplication::setApplicationVersion(QString::fromLatin1(kFileVersion));
    QApplication::setDesktopFileName(QStringLiteral("almanix"));
    QApplication::setQuitOnLastWindowClosed(false);

    // A restart registered at the end of the last session serves once.
    platform::RemoveOwnAutostartEntry();

    // The controller's destruction, on the way out of this function, saves the settings: after
    // "Quitter", a signal, the session's end, or an exception caught by the application object.
    TrayController tray(platform::PreferencesFileFor(QCoreApplication::applicationDirPath()));
    if (instance == platform::SingleInstanceLock::Outcome::Acquired &&
        !ListenForSecondStarts(lockFolder, tray.menu()->action(TrayMenu::Command::DaySheet))) {
        const QString why = platform::ChannelSocketFits(lockFolder)
                                ? QStringLiteral("son canal n'a pu être ouvert dans %1")
                                : QStringLiteral("le chemin de son canal dans %1 est trop long");
        std::fputs(QStringLiteral("Almanix : %1 ; démarrer le programme à nouveau n'en montrera "
                                  "pas la feuille du jour.\n")
                       .arg(why.arg(platform::Quoted(lockFolder)))
                       .toUtf8()
                       .constData(),
                   stderr);
    }
    platform::InstallTerminationHandlers([&tray] { tray.quitUnattended(); });
    // The session manager asks for our data when the session ends; it then tells us to quit.
    // The next logon starts us through our own autostart entry, not through the manager.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &tray,
                     [&tray](QSessionManager& manager) {
                         manager.setRestartHint(QSessionManager::RestartNever);
                         tray.onSessionEnding();
                     });

    const int code = TrayApplication::exec();
    return app.failed() ? platform::kInternalErrorExit : code;
}

} // namespace

int main(int argc, char** argv) {
    // Before any descriptor is opened: none may land where stderr's text would go.
    almanix::platform::OpenMissingStandardStreams();
    // Then: from here on a termination signal waits for the normal exit path, which
    // runs once the tray controller exists.
    almanix::platform::CatchTerminationSignals();
    try {
        return RunTray(argc, argv);
    } catch (...) {
        return almanix::platform::ReportInternalError(QStringLiteral("Almanix"));
    }
}
