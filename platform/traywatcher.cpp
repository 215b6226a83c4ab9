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
        : onOwner_(std::move(onOwner)) {
        int screenNumber = 0;
        connection_ = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
        if (xcb_connection_has_error(connection_))
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem)
            return;
        root_ = screens.data->root;
        // Requests go out together and their answers come back together: at start-up each
        // round trip to a busy X server counts.
        const QByteArray selectionName = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber);
        const auto selectionCookie = InternAtom(selectionName);
        const auto managerCookie = InternAtom("MANAGER");
        selection_ = AtomOf(selectionCookie);
        manager_ = AtomOf(managerCookie);
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                      QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                         [this] { ReadEvents(); });
        Refresh();
    }
    ~X11Selection() {
        notifier_.reset();
        xcb_disconnect(connection_);
    }
    X11Selection(const X11Selection&) = delete;
    X11Selection& operator=(const X11Selection&) = delete;

private:
    xcb_intern_atom_cookie_t InternAtom(const QByteArray& name) {
        return xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()),
                               name.constData());
    }

    xcb_atom_t AtomOf(xcb_intern_atom_cookie_t cookie) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    xcb_window_t OwnerOf(xcb_get_selection_owner_cookie_t cookie) {
        xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(connection_, cookie, nullptr);
        const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
        std::free(reply);
        return owner;
    }

    // Finds the owner and asks for its destruction; an owner gone meanwhile is looked up again
    // (the second question travels with the request, and its answer follows any error).
    void Refresh() {
        xcb_window_t owner = OwnerOf(xcb_get_selection_owner(connection_, selection_));
        for (int attempt = 0; attempt < 5 && owner != XCB_WINDOW_NONE; ++attempt) {
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            const auto change =
                xcb_change_window_attributes_checked(connection_, owner, XCB_CW_EVENT_MASK, &mask);
            const xcb_window_t again = OwnerOf(xcb_get_selection_owner(connection_, selection_));
            xcb_generic_error_t* error = xcb_request_check(connection_, change);
            std::free(error);
            if (!error && again == owner)
                break;
            owner = again;
        }
        if (xcb_connection_has_error(connection_)) {
            notifier_.reset();
            owner = XCB_WINDOW_NONE;
        }
        owner_ = owner;
        onOwner_(owner);
    }

    // Handles what the server sent; the replies of Refresh() may have queued more events.
    void ReadEvents() {
        bool changed = false;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                changed |= Concerns(event);
                std::free(event);
            }
            if (!changed)
                break;
            changed = false;
            Refresh();
            while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection_)) {
                changed |= Concerns(event);
                std::free(event);
            }
            if (!changed)
                break;
        }
        if (xcb_connection_has_error(connection_) && notifier_) {
            notifier_.reset();
            owner_ = XCB_WINDOW_NONE;
            onOwner_(XCB_WINDOW_NONE);
        }
    }

    bool Concerns(const xcb_generic_event_t* event) const {
        switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            return message->type == manager_ && message->format == 32 &&
                   message->data.data32[1] == selection_;
        }
        case XCB_DESTROY_NOTIFY:
            return owner_ != XCB_WINDOW_NONE &&
                   reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == owner_;
        default:
            return false;
        }
    }

    std::function<void(quint32)> onOwner_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_atom_t manager_ = XCB_ATOM_NONE;
    xcb_window_t owner_ = XCB_WINDOW_NONE;
    std::unique_ptr<QSocketNotifier> notifier_;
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
    bus_ = bus;
    auto* services = new QDBusServiceWatcher(kWatcherService, bus,
                                             QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(services, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &TrayWatcher::onWatcherOwnerChanged);
    // The watcher announces its hosts; some only through the property's change.
    for (const char* name : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        bus_->connect(kWatcherService, kWatcherPath, kWatcherService, QString::fromLatin1(name),
                      this, SLOT(onHostSignal()));
    bus_->connect(kWatcherService, kWatcherPath, kPropertiesInterface,
                  QStringLiteral("PropertiesChanged"), this, SLOT(onHostSignal()));

    hostPoll_ = new QTimer(this);
    hostPoll_->setInterval(kHostPollMs);
    connect(hostPoll_, &QTimer::timeout, this, [this] {
        if (++hostPolls_ >= kHostPolls)
            hostPoll_->stop();
        queryHost();
    });

    // At start the answer is awaited, so that a tray already there is known at once.
    if (bus_->interface()->isServiceRegistered(kWatcherService)) {
        setStatusNotifierHost(
            HostRegisteredIn(bus_->call(HostQuery(), QDBus::Block, kQueryTimeoutMs)));
        if (!statusNotifierHost_)
            startHostPoll();
    }
}

void TrayWatcher::watchX11(const QByteArray& display) {
    x11_ =
        std::make_unique<X11Selection>(display, [this](quint32 owner) { setXEmbedOwner(owner); });
}

void TrayWatcher::onWatcherOwnerChanged(const QString&, const QString&, const QString& newOwner) {
    // A new watcher starts with no host, whatever the old one had.
    ++watcherGeneration_;
    setStatusNotifierHost(false);
    if (newOwner.isEmpty()) {
        hostPoll_->stop();
        return;
    }
    startHostPoll();
    queryHost();
}

void TrayWatcher::startHostPoll() {
    hostPolls_ = 0;
    hostPoll_->start();
}

void TrayWatcher::onHostSignal() {
    queryHost();
}

void TrayWatcher::queryHost() {
    if (!bus_)
        return;
    auto* pending =
        new QDBusPendingCallWatcher(bus_->asyncCall(HostQuery(), kQueryTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, generation = watcherGeneration_](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                if (generation != watcherGeneration_)
                    return;
                const bool registered = HostRegisteredIn(call->reply());
                setStatusNotifierHost(registered);
                if (registered)
                    hostPoll_->stop();
            });
}

void TrayWatcher::setStatusNotifierHost(bool registered) {
    if (registered == statusNotifierHost_)
        return;
    const bool before = available();
    statusNotifierHost_ = registered;
    if (registered)
        emit trayAppeared();
    else if (before && !available())
        emit trayVanished();
}

void TrayWatcher::setXEmbedOwner(quint32 owner) {
    if (owner == xembedOwner_)
        return;
    const bool before = available();
    xembedOwner_ = owner;
    if (owner != 0)
        emit trayAppeared();
    else if (before && !available())
        emit trayVanished();
}

} // namespace almanix::platform
