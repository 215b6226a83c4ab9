#pragma once

// The hidden main form: it owns, for the whole run, the tray icon with its menu and the
// preferences, keeps the icon on today's date, and runs the menu's commands.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "settings/preferences.h"

class QMenu;
class QSystemTrayIcon;
class QTimer;

namespace almanix {

namespace platform {
class TimeChangeWatcher;
}

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // The preferences live in `file`.
    explicit TForm1(const PreferencesFile& file, QWidget* parent = nullptr);
    ~TForm1() override;

    Preferences& preferences() { return preferences_; }
    QSystemTrayIcon* CoolTrayIcon1() const { return CoolTrayIcon1_; }
    QMenu* PopupMenu1() const { return PopupMenu1_; }
    QTimer* MidnightTimer() const { return midnight_; }

    // The day icon on show (0 shows "1") and the tooltip.
    int IconIndex() const { return iconIndex_; }
    QString Hint() const;

public slots:
    // The clock, the zone or the date changed (or midnight passed): the icon and the tooltip
    // follow today's date, and the midnight timer is armed again.
    void WMTimeChange();
    // The desktop session is ending: register the restart at the next logon. The session
    // manager's order to quit follows (the normal exit path); nothing may wait on the user.
    void WMEndSession();
    // A termination signal: quit through the normal path, without waiting on the user.
    void EndBySignal();

    void Horloge1Click();
    void Calendrier1Click();
    void Jour1Click();
    void Calculette1Click();
    void Euro1Click();
    void BlocNotes1Click();
    void Minimiserfentres1Click();
    void Mmoire1Click();
    void Options1Click();
    void Infos1Click();
    void Aide1Click();
    void Qui1Click();

private:
    void FormCreate();
    void FormDestroy();
    void ConnectMenu();
    void UpdateMenuAvailability();
    void ShowDate(bool atStartUp);
    void ArmMidnightTimer();
    void OnTrayActivated(int reason);

    PreferencesFile preferencesFile_;
    Preferences preferences_;
    QSystemTrayIcon* CoolTrayIcon1_ = nullptr;
    QMenu* PopupMenu1_ = nullptr;
    QTimer* midnight_ = nullptr;
    platform::TimeChangeWatcher* timeWatcher_ = nullptr;
    int iconIndex_ = 0;
    bool endingUnattended_ = false; // no box may wait for the user at exit
};

} // namespace almanix
