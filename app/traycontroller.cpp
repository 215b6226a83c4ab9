// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/traycontroller.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "app/firstwindow.h"
#include "app/quicklaunch.h"
#include "app/reminderdelivery.h"
#include "app/reminderscheduler.h"
#include "app/traydate.h"
#include "app/trayhost.h"
#include "app/trayicons.h"
#include "app/traymenu.h"
#include "ephemeris/daysheetwindow.h"
#include "platform/autostart.h"
#include "platform/clock.h"
#include "platform/desktopnotifications.h"
#include "platform/programlauncher.h"
#include "platform/quotedtext.h"
#include "platform/reminderstate.h"
#include "platform/settingsmessages.h"
#include "platform/stdstring.h"
#include "platform/timechange.h"
#include "platform/wakeupwatcher.h"
#include "platform/windowminimiser_x11.h"
#include "tools/euroconverter.h"
#include "tools/monthcalendarwindow.h"
#include "tools/optionsdialog.h"
#include "ui/aboutbox.h"
#include "ui/errorbox.h"
#include "ui/helpbox.h"
#include "ui/memorybox.h"
#include "ui/ownwindows.h"

namespace almanix {
namespace {

using Command = TrayMenu::Command;

// The longest the midnight timer waits before it looks at the clock again.
constexpr qint64 kLongestWaitMsecs = 25LL * 3600 * 1000;

QDate Today() {
    return appClock().now().toLocalTime().date();
}

} // namespace

TrayController::TrayController(const PreferencesFile& file, QWidget* parent)
    : QWidget(parent), m_preferencesFile(file) {
    setObjectName(QStringLiteral("trayController"));
    setWindowTitle(QStringLiteral("Almanix"));

    m_trayIcon = new TrayHost(this);
    m_trayIcon->setObjectName(QStringLiteral("trayIcon"));
    m_menu = new TrayMenu(this);
    m_trayIcon->setContextMenu(m_menu);
    // A left click on a D-Bus tray, or no tray at all: the day sheet, as its menu entry does.
    connect(m_trayIcon, &TrayHost::daySheetRequested, m_menu->action(Command::DaySheet),
            &QAction::trigger);
    connectMenu();

    m_midnightTimer = new QTimer(this);
    m_midnightTimer->setSingleShot(true);
    m_midnightTimer->setTimerType(Qt::PreciseTimer);
    connect(m_midnightTimer, &QTimer::timeout, this, &TrayController::onTimeChanged);

    m_timeWatcher = new platform::TimeChangeWatcher(this);
    connect(m_timeWatcher, &platform::TimeChangeWatcher::timeChanged, this,
            &TrayController::onTimeChanged);

    // A timer does not count the time the machine slept.
    m_wakeUpWatcher = new platform::WakeUpWatcher(QDBusConnection::systemBus(), this);
    connect(m_wakeUpWatcher, &platform::WakeUpWatcher::wokeUp, this,
            &TrayController::onTimeChanged);

    loadPreferences();
    showToday();
    armMidnightTimer();
    m_trayIcon->show();
    startReminders();
}

TrayController::~TrayController() {
    savePreferencesAtExit();
}

void TrayController::loadPreferences() {
    // Every problem of the file, in one box.
    const LoadedPreferences loaded = LoadPreferences(m_preferencesFile);
    m_preferences = loaded.preferences;
    QStringList messages;
    for (const Problem& problem : loaded.problems)
        messages.append(platform::SettingsMessage(problem));
    if (!messages.isEmpty()) {
        PrepareForWindows();
        ui::ShowErrorBox(this, messages.join(u'\n'));
    }
}

void TrayController::savePreferencesAtExit() {
    const auto problem = SavePreferencesAtExit(m_preferencesFile, m_preferences);
    if (!problem)
        return;
    const QString error = platform::SettingsMessage(*problem);
    PrepareForWindows();
    if (ui::ErrorBoxRecorded()) {
        ui::ShowErrorBox(this, error);
    } else if (m_endingUnattended || !QApplication::instance()) {
        qWarning("%s", qPrintable(error));
    } else {
        // The event loop has ended: this box runs its own until the user closes it.
        QMessageBox::critical(nullptr, QStringLiteral("Almanix"), error);
    }
}

QString TrayController::hint() const {
    return m_trayIcon->toolTip();
}

void TrayController::showToday() {
    const QDate today = Today();
    m_iconIndex = TrayIconIndex(today);
    m_trayIcon->setIcon(DayIcon(m_iconIndex + 1));
    m_trayIcon->setToolTip(TrayHint(today));
}

void TrayController::armMidnightTimer() {
    const qint64 wait = MsecsToNextMidnight(appClock().now());
    m_midnightTimer->start(static_cast<int>(std::min(wait, kLongestWaitMsecs)));
}

void TrayController::startReminders() {
    const QStringList unknown = [this] {
        QStringList names;
        for (const std::string& name : UnknownNames(m_preferences.reminders))
            names.append(platform::Quoted(platform::ToQString(name)));
        return names;
    }();
    if (!unknown.isEmpty()) {
        const QString line =
            unknown.size() == 1
                ? tr("Almanix : prénom inconnu du calendrier des fêtes : %1").arg(unknown.first())
                : tr("Almanix : prénoms inconnus du calendrier des fêtes : %1")
                      .arg(platform::ListedItems(unknown));
        std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
        std::fflush(stderr);
    }

    auto* notifications = new platform::DesktopNotifications(
        QDBusConnection::sessionBus(), QGuiApplication::desktopFileName(), this);
    auto* delivery = new ReminderDelivery(
        notifications,
        [this](const QString& title, const QString& body) {
            return m_trayIcon->showMessage(title, body);
        },
        {}, this);
    // As the menu's entry does, once the notification has handed over.
    connect(delivery, &ReminderDelivery::daySheetRequested, m_menu->action(Command::DaySheet),
            &QAction::trigger);
    m_reminders = new ReminderScheduler(
        platform::ReminderStatePath(platform::ToQString(m_preferencesFile.path)), delivery, {},
        this);
    followReminderOptions();
}

void TrayController::followReminderOptions() {
    m_reminders->setOptions(PlaceOf(m_preferences.position), m_preferences.region,
                            m_preferences.reminders);
}

void TrayController::onTimeChanged() {
    showToday();
    armMidnightTimer();
    if (m_reminders)
        m_reminders->plan();
    if (MonthCalendarWindow* calendar = MonthCalendarWindow::instance())
        calendar->onTimeChanged();
    if (DaySheetWindow* sheet = DaySheetWindow::instance())
        sheet->refresh();
}

void TrayController::onSessionEnding() {
    m_endingUnattended = true;
    if (!platform::RegisterRestartAtNextLogon())
        qWarning("Almanix : impossible de prévoir le redémarrage à la prochaine session");
}

void TrayController::quitUnattended() {
    m_endingUnattended = true;
    onQuit();
}

void TrayController::connectMenu() {
    const std::pair<Command, void (TrayController::*)()> handlers[] = {
        {Command::ClockSettings, &TrayController::onShowClockSettings},
        {Command::MonthCalendar, &TrayController::onShowMonthCalendar},
        {Command::DaySheet, &TrayController::onShowDaySheet},
        {Command::Calculator, &TrayController::onStartCalculator},
        {Command::EuroConverter, &TrayController::onShowEuroConverter},
        {Command::TextEditor, &TrayController::onStartTextEditor},
        {Command::MinimiseWindows, &TrayController::onMinimiseWindows},
        {Command::MemoryReport, &TrayController::onMemoryReport},
        {Command::Options, &TrayController::onShowOptions},
        {Command::About, &TrayController::onAbout},
        {Command::Help, &TrayController::onHelp},
        {Command::Quit, &TrayController::onQuit},
    };
    for (const auto& [command, slot] : handlers) {
        // Queued, so that the menu is closed before a window or a box opens. An error that
        // escapes a command is shown in the error box, and the program goes on.
        connect(
            m_menu->action(command), &QAction::triggered, this,
            [this, slot = slot] {
                PrepareForWindows();
                try {
                    (this->*slot)();
                } catch (const std::exception& error) {
                    ui::ShowErrorBox(this, QString::fromUtf8(error.what()));
                }
            },
            Qt::QueuedConnection);
    }
    // Every entry stays enabled, whatever this desktop lacks: a greyed one would stop the access
    // key it shares with another ("C&alculette" and "&Aide"); a launcher without its program
    // says so in a box.
}

void TrayController::onShowClockSettings() {
    LaunchQuickProgram(platform::QuickProgram::DateTimeSettings, this);
}

void TrayController::onStartCalculator() {
    LaunchQuickProgram(platform::QuickProgram::Calculator, this);
}

void TrayController::onStartTextEditor() {
    LaunchQuickProgram(platform::QuickProgram::TextEditor, this);
}

void TrayController::onMinimiseWindows() {
    platform::MinimiseAllWindows();
    ui::MinimiseOwnWindows(this);
}

void TrayController::onMemoryReport() {
    ui::ShowMemoryReport(this);
}

void TrayController::onAbout() {
    ui::ShowAbout(this);
}

void TrayController::onHelp() {
    ui::OpenHelp(this);
}

// The program's own windows: one of each at most (the options dialog is made for each use).
void TrayController::onShowMonthCalendar() {
    MonthCalendarWindow::showFor(this, m_preferences.region, PlaceOf(m_preferences.position));
}

void TrayController::onShowDaySheet() {
    // The panel's choice is kept in the preferences and in the file at once.
    const auto keepSkyPanel = [this](bool shown) -> std::optional<QString> {
        m_preferences.skyPanelShown = shown;
        if (const auto problem = SaveSkyPanelShown(m_preferencesFile, shown))
            return platform::SettingsMessage(*problem);
        return std::nullopt;
    };
    DaySheetWindow::showFor(PlaceOf(m_preferences.position),
                            platform::ToQString(m_preferences.ville), m_preferences.region,
                            m_preferences.skyPanelShown, keepSkyPanel, this);
}

void TrayController::onShowEuroConverter() {
    EuroConverter::showFor(m_preferences.valeur, platform::ToQString(m_preferences.devise), this);
}

void TrayController::onShowOptions() {
    if (!OptionsDialog::run(m_preferences, m_preferencesFile, this))
        return;
    followReminderOptions();
    const Place place = PlaceOf(m_preferences.position);
    if (MonthCalendarWindow* calendar = MonthCalendarWindow::instance())
        calendar->setPlace(m_preferences.region, place);
    if (DaySheetWindow* sheet = DaySheetWindow::instance())
        sheet->follow(place, platform::ToQString(m_preferences.ville), m_preferences.region);
}

void TrayController::onQuit() {
    QCoreApplication::quit();
}

} // namespace almanix
