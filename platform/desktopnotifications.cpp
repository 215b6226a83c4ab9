// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktopnotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <utility>

#include "platform/ownersignals.h"

namespace almanix::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
// A server that does not answer within this time counts as none (the bus's own limit is 25 s).
constexpr int kCallTimeoutMsecs = 5000;
// Notify's expire_timeout: the server's own choice.
constexpr int kServerTimeout = -1;
// Choices of a notice told within this time of the first are one: the day sheet opens once.
constexpr int kSameMomentMsecs = 250;

QDBusMessage Call(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

} // namespace

DesktopNotifications::DesktopNotifications(const QDBusConnection& bus, const QString& iconName,
                                           QObject* parent)
    : Notifier(parent), m_bus(bus), m_iconName(iconName), m_openRequested(new QTimer(this)) {
    m_openRequested->setSingleShot(true);
    m_openRequested->setInterval(kSameMomentMsecs);
    connect(m_openRequested, &QTimer::timeout, this, &Notifier::openRequested);
    if (!m_bus.isConnected())
        return;
    // Heard from the server alone, the one that is there now or one started later; the ids of
    // a server gone are no longer ours.
    auto* server = new OwnerSignals(
        m_bus, kService, kPath, kInterface, this,
        {{QStringLiteral("ActionInvoked"), SLOT(onActionInvoked(uint, QString))},
         {QStringLiteral("NotificationClosed"), SLOT(onNotificationClosed(uint, uint))}},
        this);
    connect(server, &OwnerSignals::ownerChanged, this, [this] { m_shown.clear(); });
}

void DesktopNotifications::notify(const QString& summary, const QString& body) {
    const Notice notice{summary, body};
    if (!m_bus.isConnected()) {
        giveUp({notice});
        return;
    }
    if (m_bodyMarkup) {
        send(notice);
        return;
    }
    m_waiting.append(notice);
    askCapabilities();
}

void DesktopNotifications::askCapabilities() {
    if (m_asking)
        return;
    m_asking = true;
    // The first call also starts a server the bus can activate; a name with no owner that none
    // can take fails here, and the notices go another way.
    auto* watcher = new QDBusPendingCallWatcher(
        m_bus.asyncCall(Call(QStringLiteral("GetCapabilities")), kCallTimeoutMsecs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                m_asking = false;
                const QDBusPendingReply<QStringList> reply = *call;
                const QList<Notice> waiting = std::exchange(m_waiting, {});
                if (reply.isError()) {
                    giveUp(waiting);
                    return;
                }
                m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
                for (const Notice& notice : waiting)
                    send(notice);
            });
}

void DesktopNotifications::send(const Notice& notice) {
    QDBusMessage call = Call(QStringLiteral("Notify"));
    // A server that reads markup reads the body as such: ours is plain text.
    const QString body = *m_bodyMarkup ? notice.body.toHtmlEscaped() : notice.body;
    const QString appName = QStringLiteral("Almanix");
    call << appName << uint{0} << m_iconName << notice.summary << body
         << QStringList{kDefaultAction, tr("Ouvrir l'éphéméride")}
         << QVariantMap{{QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName()}}
         << kServerTimeout;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMsecs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notice](QDBusPendingCallWatcher* pending) {
                pending->deleteLater();
                const QDBusPendingReply<uint> reply = *pending;
                if (reply.isError()) {
                    // A server gone since it answered: ask again next time.
                    m_bodyMarkup.reset();
                    giveUp({notice});
                    return;
                }
                m_shown.insert(reply.value());
            });
}

void DesktopNotifications::giveUp(const QList<Notice>& notices) {
    for (const Notice& notice : notices)
        emit unavailable(notice.summary, notice.body);
}

void DesktopNotifications::onActionInvoked(uint id, const QString& action) {
    // Other programs' notices share the server's signals. However many come at once, the sheet
    // is opened once.
    if (m_shown.contains(id) && action == kDefaultAction && !m_openRequested->isActive())
        m_openRequested->start();
}

void DesktopNotifications::onNotificationClosed(uint id, uint /*reason*/) {
    m_shown.remove(id);
}

} // namespace almanix::platform
