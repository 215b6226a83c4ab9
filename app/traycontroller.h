// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tray program's hidden owner widget: for the whole run it owns the
// tray icon with its menu and the preferences, keeps the icon on today's date, runs the menu's
// commands, and owns the windows they open.

#include <QWidget>

#include "settings/preferences.h"

class QTimer;

namespace almanix {

namespace platform {
class TimeChangeWatcher;
class WakeUpWatcher;
} // namespace platform
class ReminderScheduler;
class TrayHost;
class TrayMenu;

class TrayController : public QWidget {
    Q_OBJECT
public:
    // The preferences live in file.
    explicit TrayController(const PreferencesFile& file, QWidget* parent = nullptr);
    ~TrayController() override;

    Preferences& preferences() { return m_preferences; }
    TrayHost* trayIcon() const { return m_trayIcon; }
    TrayMenu* menu() const { return m_menu; }
    QTimer* midnightTimer() const { return m_midnightTimer; }
    ReminderScheduler* reminders() const { return m_reminders; }

    // The day icon on show (0 shows "1") and the tooltip.
    int iconIndex() const { return m_iconIndex; }
    QString hint() const;

public slots:
    // The clock, the zone or the date changed (or midnight passed, or the machine woke up): the
    // icon and the tooltip follow today's date, the midnight timer is armed again, the open
    // calendar and day sheet show the new day, and the reminders are planned again.
    void onTimeChanged();
    // The desktop session is ending: register the restart at the next logon. The session
    // manager's order to quit follows (the normal exit path); nothing may wait on the user.
    void onSessionEnding();
    // A termination signal: quit through the normal path, without waiting on the user.
    void quitUnattended();

    // The menu's commands.
    void onShowClockSettings();
    void onShowMonthCalendar();
    void onShowDaySheet();
    void onStartCalculator();
    void onShowEuroConverter();
    void onStartTextEditor();
    void onMinimiseWindows();
    void onMemoryReport();
    void onShowOptions();
    void onAbout();
    void onHelp();
    void onQuit();

private:
    void loadPreferences();
    void savePreferencesAtExit();
    void connectMenu();
    void showToday();
    void armMidnightTimer();
    void startReminders();
    void followReminderOptions();

    PreferencesFile m_preferencesFile;
    Preferences m_preferences;
    TrayHost* m_trayIcon = nullptr;
    TrayMenu* m_menu = nullptr;
    QTimer* m_midnightTimer = nullptr;
    platform::TimeChangeWatcher* m_timeWatcher = nullptr;
    platform::WakeUpWatcher* m_wakeUpWatcher = nullptr;
    ReminderScheduler* m_reminders = nullptr;
    int m_iconIndex = 0;
    bool m_endingUnattended = false; // no box may wait for the user at exit
};

} // namespace almanix
