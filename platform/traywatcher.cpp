// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/traywatcher.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "platform/sessionenvironment.h"

#include <xcb/xcb.h>

namespace almanix::platform {
namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kHostProperty = QStringLiteral("IsStatusNotifierHostRegistered");
constexpr int kQueryTimeoutMs = 2000;
// A watcher that never signals its host is asked again at this pace, for a while after it
// appears (a watcher with no panel at all must not keep us awake).
constexpr int kHostPollMs = 1000;
constexpr int kHostPolls = 30;

QDBusMessage HostQuery() {
    QDBusMessage query = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, kPropertiesInterface, QStringLiteral("Get"));
    query.setArguments({kWatcherService, kHostProperty});
    return query;
}

bool HostRegisteredIn(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
}

} // namespace

// The owner of the X11 tray selection, followed on a connection of our own: the MANAGER message
// on the root window announces a new owner, the owner window's destruction its end. Errors on
// an XCB connection are events, so a window that vanishes between two requests is harmless.
class TrayWatcher::X11Selection {
public:
    X11Selection(const QByteArray& display, std::function<void(quint32)> onOwner)
        : m_onOwner(std::move(onOwner)) {
        int screenNumber = 0;
        m_connection =
            xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem)
            return;
        m_root = screens.data->root;
        // Requests go out together and their answers come back together: at start-up each
        // round trip to a busy X server counts.
        const QByteArray selectionName = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber);
        const auto selectionCookie = InternAtom(selectionName);
        const auto managerCookie = InternAtom("MANAGER");
        m_selection = AtomOf(selectionCookie);
        m_manager = AtomOf(managerCookie);
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection),
                                                       QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                         [this] { ReadEvents(); });
        Refresh();
    }
    ~X11Selection() {
        m_notifier.reset();
        xcb_disconnect(m_connection);
    }
    X11Selection(const X11Selection&) = delete;
    X11Selection& operator=(const X11Selection&) = delete;

private:
    xcb_intern_atom_cookie_t InternAtom(const QByteArray& name) {
        return xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(name.size()),
                               name.constData());
    }

    xcb_atom_t AtomOf(xcb_intern_atom_cookie_t cookie) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    xcb_window_t OwnerOf(xcb_get_selection_owner_cookie_t cookie) {
        xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(m_connection, cookie, nullptr);
        const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
        std::free(reply);
        return owner;
    }

    // Finds the owner and asks for its destruction; an owner gone meanwhile is looked up again
    // (the second question travels with the request, and its answer follows any error).
    void Refresh() {
        xcb_window_t owner = OwnerOf(xcb_get_selection_owner(m_connection, m_selection));
        for (int attempt = 0; attempt < 5 && owner != XCB_WINDOW_NONE; ++attempt) {
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            const auto change =
                xcb_change_window_attributes_checked(m_connection, owner, XCB_CW_EVENT_MASK, &mask);
            const xcb_window_t again = OwnerOf(xcb_get_selection_owner(m_connection, m_selection));
            xcb_generic_error_t* error = xcb_request_check(m_connection, change);
            std::free(error);
            if (!error && again == owner)
                break;
            owner = again;
        }
        if (xcb_connection_has_error(m_connection)) {
            m_notifier.reset();
            owner = XCB_WINDOW_NONE;
        }
        m_owner = owner;
        m_onOwner(owner);
    }

    // Handles what the server sent; the replies of Refresh() may have queued more events.
    void ReadEvents() {
        bool changed = false;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                changed |= Concerns(event);
                std::free(event);
            }
            if (!changed)
                break;
            changed = false;
            Refresh();
            while (xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection)) {
                changed |= Concerns(event);
                std::free(event);
            }
            if (!changed)
                break;
        }
        if (xcb_connection_has_error(m_connection) && m_notifier) {
            m_notifier.reset();
            m_owner = XCB_WINDOW_NONE;
            m_onOwner(XCB_WINDOW_NONE);
        }
    }

    bool Concerns(const xcb_generic_event_t* event) const {
        switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            return message->type == m_manager && message->format == 32 &&
                   message->data.data32[1] == m_selection;
        }
        case XCB_DESTROY_NOTIFY:
            return m_owner != XCB_WINDOW_NONE &&
                   reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == m_owner;
        default:
            return false;
        }
    }

    std::function<void(quint32)> m_onOwner;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_manager = XCB_ATOM_NONE;
    xcb_window_t m_owner = XCB_WINDOW_NONE;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

namespace {

TrayWatcher::Sources SessionSources() {
    TrayWatcher::Sources sources;
    sources.bus = QDBusConnection::sessionBus();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        sources.x11Display = SessionVariable(QStringLiteral("DISPLAY")).toLocal8Bit();
    return sources;
}

} // namespace

TrayWatcher::TrayWatcher(QObject* parent) : TrayWatcher(SessionSources(), parent) {}

TrayWatcher::TrayWatcher(const Sources& sources, QObject* parent) : QObject(parent) {
    if (sources.bus && sources.bus->isConnected())
        watchBus(*sources.bus);
    if (sources.x11Display)
        watchX11(*sources.x11Display);
}

TrayWatcher::~TrayWatcher() = default;

void TrayWatcher::watchBus(const QDBusConnection& bus) {
    m_bus = bus;
    auto* services = new QDBusServiceWatcher(kWatcherService, bus,
                                             QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(services, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &TrayWatcher::onWatcherOwnerChanged);
    // The watcher announces its hosts; some only through the property's change.
    for (const char* name : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        m_bus->connect(kWatcherService, kWatcherPath, kWatcherService, QString::fromLatin1(name),
                       this, SLOT(onHostSignal()));
    m_bus->connect(kWatcherService, kWatcherPath, kPropertiesInterface,
                   QStringLiteral("PropertiesChanged"), this, SLOT(onHostSignal()));

    m_hostPoll = new QTimer(this);
    m_hostPoll->setInterval(kHostPollMs);
    connect(m_hostPoll, &QTimer::timeout, this, [this] {
        if (++m_hostPolls >= kHostPolls)
            m_hostPoll->stop();
        queryHost();
    });

    // At start the answer is awaited, so that a tray already there is known at once.
    if (m_bus->interface()->isServiceRegistered(kWatcherService)) {
        setStatusNotifierHost(
            HostRegisteredIn(m_bus->call(HostQuery(), QDBus::Block, kQueryTimeoutMs)));
        if (!m_statusNotifierHost)
            startHostPoll();
    }
}

void TrayWatcher::watchX11(const QByteArray& display) {
    m_x11 =
        std::make_unique<X11Selection>(display, [this](quint32 owner) { setXEmbedOwner(owner); });
}

void TrayWatcher::onWatcherOwnerChanged(const QString&, const QString&, const QString& newOwner) {
    // A new watcher starts with no host, whatever the old one had.
    ++m_watcherGeneration;
    setStatusNotifierHost(false);
    if (newOwner.isEmpty()) {
        m_hostPoll->stop();
        return;
    }
    startHostPoll();
    queryHost();
}

void TrayWatcher::startHostPoll() {
    m_hostPolls = 0;
    m_hostPoll->start();
}

void TrayWatcher::onHostSignal() {
    queryHost();
}

void TrayWatcher::queryHost() {
    if (!m_bus)
        return;
    auto* pending =
        new QDBusPendingCallWatcher(m_bus->asyncCall(HostQuery(), kQueryTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, generation = m_watcherGeneration](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                if (generation != m_watcherGeneration)
                    return;
                const bool registered = HostRegisteredIn(call->reply());
                setStatusNotifierHost(registered);
                if (registered)
                    m_hostPoll->stop();
            });
}

void TrayWatcher::setStatusNotifierHost(bool registered) {
    if (registered == m_statusNotifierHost)
        return;
    const bool before = available();
    m_statusNotifierHost = registered;
    if (registered)
        emit trayAppeared();
    else if (before && !available())
        emit trayVanished();
}

void TrayWatcher::setXEmbedOwner(quint32 owner) {
    if (owner == m_xembedOwner)
        return;
    const bool before = available();
    m_xembedOwner = owner;
    if (owner != 0)
        emit trayAppeared();
    else if (before && !available())
        emit trayVanished();
}

} // namespace almanix::platform
