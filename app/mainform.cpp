#include "app/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>
#include <exception>

#include "app/traydate.h"
#include "app/trayicons.h"
#include "app/traymenu.h"
#include "ephemeris/ephem.h"
#include "platform/clock.h"
#include "platform/errorbox.h"
#include "platform/quickcommands.h"
#include "platform/session.h"
#include "platform/settingsmessages.h"
#include "platform/stdstring.h"
#include "platform/timechange.h"
#include "tools/calendar.h"
#include "tools/euro.h"
#include "tools/options.h"

namespace almanix {
namespace {

QDate Today() {
    return appClock().now().toLocalTime().date();
}

} // namespace

TForm1::TForm1(const PreferencesFile& file, QWidget* parent)
    : QWidget(parent), preferencesFile_(file) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Almanix"));

    CoolTrayIcon1_ = new QSystemTrayIcon(this);
    CoolTrayIcon1_->setObjectName(QStringLiteral("CoolTrayIcon1"));
    PopupMenu1_ = CreateTrayMenu(this);
    CoolTrayIcon1_->setContextMenu(PopupMenu1_);
    connect(CoolTrayIcon1_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { OnTrayActivated(reason); });
    ConnectMenu();

    midnight_ = new QTimer(this);
    midnight_->setSingleShot(true);
    midnight_->setTimerType(Qt::PreciseTimer);
    connect(midnight_, &QTimer::timeout, this, &TForm1::WMTimeChange);

    timeWatcher_ = new platform::TimeChangeWatcher(this);
    connect(timeWatcher_, &platform::TimeChangeWatcher::timeChanged, this, &TForm1::WMTimeChange);

    FormCreate();
    CoolTrayIcon1_->show();
}

TForm1::~TForm1() {
    FormDestroy();
}

void TForm1::FormCreate() {
    const LoadedPreferences loaded = LoadPreferences(preferencesFile_);
    preferences_ = loaded.preferences;
    QStringList messages;
    for (const Problem& problem : loaded.problems)
        messages.append(platform::SettingsMessage(problem));
    if (!messages.isEmpty())
        platform::ShowErrorBox(this, messages.join(u'\n'));
    ShowDate(true);
    ArmMidnightTimer();
}

void TForm1::FormDestroy() {
    const auto problem = SavePreferencesAtExit(preferencesFile_, preferences_);
    if (!problem)
        return;
    const QString error = platform::SettingsMessage(*problem);
    if (platform::ErrorBoxRecorded()) {
        platform::ShowErrorBox(this, error);
    } else if (endingUnattended_ || !QApplication::instance()) {
        qWarning("%s", qPrintable(error));
    } else {
        // The event loop has ended: this box runs its own until the user closes it.
        QMessageBox::critical(nullptr, QStringLiteral("Almanix"), error);
    }
}

QString TForm1::Hint() const {
    return CoolTrayIcon1_->toolTip();
}

void TForm1::ShowDate(bool atStartUp) {
    const QDate today = Today();
    iconIndex_ = TrayIconIndex(today);
    CoolTrayIcon1_->setIcon(DayIcon(iconIndex_ + 1));
    CoolTrayIcon1_->setToolTip(TrayHint(today, atStartUp));
}

void TForm1::ArmMidnightTimer() {
    const qint64 wait = MsecsToNextMidnight(appClock().now());
    midnight_->start(static_cast<int>(std::min<qint64>(wait, 25LL * 3600 * 1000)));
}

void TForm1::WMTimeChange() {
    ShowDate(false);
    ArmMidnightTimer();
}

void TForm1::WMEndSession() {
    endingUnattended_ = true;
    if (!platform::RegisterRestartAtNextLogon())
        qWarning("Almanix : impossible de prévoir le redémarrage à la prochaine session");
}

void TForm1::EndBySignal() {
    endingUnattended_ = true;
    Qui1Click();
}

void TForm1::OnTrayActivated(int reason) {
    if (reason == QSystemTrayIcon::Trigger)
        PopupMenu1_->popup(QCursor::pos());
}

void TForm1::ConnectMenu() {
    const std::pair<const char*, void (TForm1::*)()> handlers[] = {
        {"Horloge1", &TForm1::Horloge1Click},
        {"Calendrier1", &TForm1::Calendrier1Click},
        {"Jour1", &TForm1::Jour1Click},
        {"Calculette1", &TForm1::Calculette1Click},
        {"Euro1", &TForm1::Euro1Click},
        {"BlocNotes1", &TForm1::BlocNotes1Click},
        {"Minimiserfentres1", &TForm1::Minimiserfentres1Click},
        {"Mmoire1", &TForm1::Mmoire1Click},
        {"Options1", &TForm1::Options1Click},
        {"Infos1", &TForm1::Infos1Click},
        {"Aide1", &TForm1::Aide1Click},
        {"Qui1", &TForm1::Qui1Click},
    };
    for (const auto& [name, handler] : handlers) {
        QAction* action = PopupMenu1_->findChild<QAction*>(QString::fromLatin1(name));
        Q_ASSERT(action);
        // Queued, so that the menu is closed before a window or a box opens. An error that
        // escapes a command is shown in the error box, and the program goes on.
        connect(
            action, &QAction::triggered, this,
            [this, handler = handler] {
                try {
                    (this->*handler)();
                } catch (const std::exception& error) {
                    platform::ShowErrorBox(this, QString::fromUtf8(error.what()));
                }
            },
            Qt::QueuedConnection);
    }
    // What the menu shows is settled when it opens, not at start-up.
    connect(PopupMenu1_, &QMenu::aboutToShow, this, [this] {
        DecorateTrayMenu(PopupMenu1_);
        UpdateMenuAvailability();
    });
}

// Entries whose program or service this desktop lacks are greyed out.
void TForm1::UpdateMenuAvailability() {
    const auto enable = [this](const char* name, bool on) {
        if (QAction* action = PopupMenu1_->findChild<QAction*>(QString::fromLatin1(name)))
            action->setEnabled(on);
    };
    using platform::QuickProgram;
    enable("Horloge1", platform::IsAvailable(QuickProgram::DateTimeSettings));
    enable("Calculette1", platform::IsAvailable(QuickProgram::Calculator));
    enable("BlocNotes1", platform::IsAvailable(QuickProgram::TextEditor));
    enable("Minimiserfentres1", platform::CanMinimiseWindows());
}

void TForm1::Horloge1Click() {
    platform::Start(platform::QuickProgram::DateTimeSettings);
}

void TForm1::Calculette1Click() {
    platform::Start(platform::QuickProgram::Calculator);
}

void TForm1::BlocNotes1Click() {
    platform::Start(platform::QuickProgram::TextEditor);
}

void TForm1::Minimiserfentres1Click() {
    platform::MinimiseAllWindows();
}

void TForm1::Mmoire1Click() {
    platform::ShowMemoryReport(this);
}

void TForm1::Infos1Click() {
    platform::ShowAbout(this);
}

void TForm1::Aide1Click() {
    platform::OpenHelp(this);
}

// The program's own windows: one of each at most (the options dialog is made for each use).
void TForm1::Calendrier1Click() {
    ShowCalendar(this);
}

void TForm1::Jour1Click() {
    Tfephem::showDaySheet(preferences_.position, platform::ToQString(preferences_.ville), this);
}

void TForm1::Euro1Click() {
    ShowEuroConverter(preferences_.valeur, platform::ToQString(preferences_.devise), this);
}

void TForm1::Options1Click() {
    RunOptionsDialog(preferences_, preferencesFile_, this);
}

void TForm1::Qui1Click() {
    QCoreApplication::quit();
}

} // namespace almanix
