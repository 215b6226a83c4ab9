// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tray icon as the desktop offers it. The icon is made once a notification area is there
// (Qt settles the kind of its icons, D-Bus or X11, at the first one it makes), made again when a
// tray appears or comes back, and its picture, tooltip and menu are kept meanwhile. With no
// tray after a short wait the day sheet opens in a window of its own, and the watch goes on; a
// tray that goes away after it was there (a panel restarting) is given a longer wait.
//
// A left click on a D-Bus tray (StatusNotifierItem) asks for the day sheet: such trays draw the
// menu themselves, on a right click. On an X11 tray (XEmbed) a left click opens the menu, as a
// right click does.

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <chrono>
#include <functional>

class QTimer;

namespace almanix {

namespace platform {
class TrayWatcher;
}

class TrayHost : public QObject {
    Q_OBJECT
public:
    enum class Kind { None, StatusNotifier, XEmbed };

    struct Options {
        platform::TrayWatcher* watcher = nullptr; // null: the session's trays
        std::chrono::milliseconds noTrayWait = DefaultNoTrayWait();
        // The wait once a tray of this session has gone away.
        std::chrono::milliseconds lostTrayWait = DefaultLostTrayWait();
        // Says why the day sheet opens by itself; null: a line on standard error.
        std::function<void(const QString&)> report;
    };

    explicit TrayHost(QObject* parent = nullptr);
    TrayHost(Options options, QObject* parent);
    ~TrayHost() override;

    // What the icon shows; kept when there is no icon.
    void setIcon(const QIcon& icon);
    QIcon icon() const { return m_icon; }
    void setToolTip(const QString& text);
    QString toolTip() const { return m_toolTip; }
    void setContextMenu(QMenu* menu);
    QMenu* contextMenu() const { return m_menu; }

    // Puts the icon in the tray now if there is one, else when one comes.
    void show();

    // A message of the icon's own (a balloon beside it); false when no icon is in an X11 tray
    // (a D-Bus tray icon's messages are notifications).
    bool showMessage(const QString& title, const QString& body);

    // The icon in the tray now (null while there is no tray) and its kind.
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    Kind kind() const { return m_kind; }

    // The wait for a tray before the day sheet opens by itself: ALMANIX_NO_TRAY_WAIT_MS when it
    // holds a number of milliseconds, else 10 s.
    static std::chrono::milliseconds DefaultNoTrayWait();
    // The wait after a tray has gone: 60 s, or the no-tray wait when that is longer.
    static std::chrono::milliseconds DefaultLostTrayWait();

    // The line said when the wait ends without a tray.
    static QString NoTrayMessage();

signals:
    // The day sheet is wanted: a left click on a D-Bus tray, a click on a message of the icon,
    // or no tray after the wait.
    void daySheetRequested();

private:
    void makeIcon();
    void dropIcon();
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void onWaitOver();

    platform::TrayWatcher* m_watcher = nullptr;
    QTimer* m_wait = nullptr;
    std::function<void(const QString&)> m_report;
    std::chrono::milliseconds m_noTrayWait;
    std::chrono::milliseconds m_lostTrayWait;
    QPointer<QSystemTrayIcon> m_trayIcon;
    QPointer<QMenu> m_menu;
    QIcon m_icon;
    QString m_toolTip;
    Kind m_kind = Kind::None;
    bool m_shown = false;
};

} // namespace almanix
