// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Watching for a notification area (tray) of either kind, since a panel may start after us,
// restart, or never come:
//   - the D-Bus kind (StatusNotifierItem): the org.kde.StatusNotifierWatcher service on the
//     session bus, counted once it says that a host (the panel that draws the icons) is
//     registered;
//   - the X11 kind (XEmbed): an owner of the _NET_SYSTEM_TRAY_S<screen> selection, watched on
//     a connection of our own to the X server.

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QTimer;

namespace almanix::platform {

class TrayWatcher : public QObject {
    Q_OBJECT
public:
    // Where to look. Neither a bus nor a display: nothing is watched (a fake's start).
    struct Sources {
        std::optional<QDBusConnection> bus;   // the bus of the StatusNotifierWatcher
        std::optional<QByteArray> x11Display; // the X server of the XEmbed tray ("": $DISPLAY)
    };

    // The session bus, and the X server when Qt runs on X11 (on Wayland an X11 tray could not
    // hold our icon).
    explicit TrayWatcher(QObject* parent = nullptr);
    TrayWatcher(const Sources& sources, QObject* parent);
    ~TrayWatcher() override;

    // A StatusNotifierWatcher with a registered host is on the bus.
    bool statusNotifierHost() const { return m_statusNotifierHost; }
    // The X11 tray selection has an owner.
    bool xembedTray() const { return m_xembedOwner != 0; }
    bool available() const { return statusNotifierHost() || xembedTray(); }

signals:
    // A tray of either kind appeared: the first one, another kind, or one that came back
    // (a new watcher or a new selection owner). Icons shown before must be made again.
    void trayAppeared();
    // The last tray went away.
    void trayVanished();

protected:
    // The state changes; the signals follow from them. Protected so that a fake can drive them.
    void setStatusNotifierHost(bool registered);
    void setXEmbedOwner(quint32 owner);

private slots:
    void onWatcherOwnerChanged(const QString& service, const QString& oldOwner,
                               const QString& newOwner);
    void queryHost();
    void onHostSignal();

private:
    void watchBus(const QDBusConnection& bus);
    void watchX11(const QByteArray& display);
    void startHostPoll();

    class X11Selection;
    std::optional<QDBusConnection> m_bus;
    std::unique_ptr<X11Selection> m_x11;
    QTimer* m_hostPoll = nullptr;
    int m_hostPolls = 0;
    int m_watcherGeneration = 0; // answers about an earlier watcher are dropped
    bool m_statusNotifierHost = false;
    quint32 m_xembedOwner = 0;
};

} // namespace almanix::platform
