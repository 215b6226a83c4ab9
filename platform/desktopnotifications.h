// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Notices shown by the desktop's notification server (org.freedesktop.Notifications on the
// session bus), behind the interface that tests fake. Nothing here waits on the bus. The
// server's signals are heard from the server alone, for the ids it gave this run's notices.

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

class QTimer;

namespace almanix::platform {

class Notifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Shows a notice of summary and body, both plain text. When it cannot be shown this way
    // (no server, a refused call), `unavailable` says so, at once or a little later.
    virtual void notify(const QString& summary, const QString& body) = 0;

signals:
    void unavailable(const QString& summary, const QString& body);
    // The user chose a notice's default action: "Ouvrir l'éphéméride" (once for any number of
    // choices told within a quarter of a second, that long after the first).
    void openRequested();
};

class DesktopNotifications : public Notifier {
    Q_OBJECT
public:
    // bus: the session bus, or a private one in tests; iconName: the program's installed icon.
    DesktopNotifications(const QDBusConnection& bus, const QString& iconName,
                         QObject* parent = nullptr);

    void notify(const QString& summary, const QString& body) override;

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Notice {
        QString summary;
        QString body;
    };
    void askCapabilities();
    void send(const Notice& notice);
    void giveUp(const QList<Notice>& notices);

    QDBusConnection m_bus;
    QString m_iconName;
    bool m_asking = false;
    std::optional<bool> m_bodyMarkup; // the server's "body-markup", once it has answered
    QList<Notice> m_waiting;          // for the server's capabilities
    QSet<uint> m_shown;               // the ids of our notices still on screen
    QTimer* m_openRequested;
};

} // namespace almanix::platform
