// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/instancechannel.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include "platform/privatefolder.h"

namespace almanix::platform {
namespace {

const QString kChannelFolder = QStringLiteral("/almanix");
const QString kSocketName = QStringLiteral("/instance.socket");
constexpr QByteArrayView kRequest = "show-day-sheet";
constexpr QByteArrayView kAnswer = "ok\n";
constexpr qsizetype kMaxRequest = 512;
constexpr int kMaxToken = 255;
// A client that says nothing is let go after this.
constexpr int kIdleClientMs = 2000;
// More at once are left in the listening queue until one of these is done: a flood of
// connections neither exhausts the program's descriptors nor keeps it busy.
constexpr int kMaxClients = 8;
// Out of descriptors, accepting waits this long before it tries again.
constexpr int kNoDescriptorPauseMs = 250;
constexpr int kRetryMs = 40;

QString ChannelFolder(const QString& lockFolder) {
    return lockFolder.isEmpty() ? QString() : lockFolder + kChannelFolder;
}

void SleepMs(int ms) {
    const timespec pause{0, static_cast<long>(ms) * 1000000L};
    nanosleep(&pause, nullptr);
}

// One connection attempt; -1 when nobody listens (yet).
int Connect(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, QByteArrayView data) {
    while (!data.isEmpty()) {
        const ssize_t sent = send(fd, data.data(), static_cast<size_t>(data.size()), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data = data.sliced(sent);
    }
    return true;
}

// Reads until the end of the answer's line or the deadline.
QByteArray ReadAnswer(int fd, const QDeadlineTimer& deadline) {
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kMaxRequest) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[64];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        answer.append(buffer, got);
    }
    return answer;
}

} // namespace

QString ChannelSocketPath(const QString& lockFolder) {
    const QString folder = ChannelFolder(lockFolder);
    return folder.isEmpty() ? QString() : folder + kSocketName;
}

bool ChannelSocketFits(const QString& lockFolder) {
    const QString socket = ChannelSocketPath(lockFolder);
    return !socket.isEmpty() &&
           static_cast<size_t>(QFile::encodeName(socket).size()) < sizeof(sockaddr_un::sun_path);
}

QString SanitisedActivationToken(const QByteArray& token) {
    if (token.size() > kMaxToken)
        return {};
    for (const char c : token) {
        if (c < '!' || c > '~')
            return {};
    }
    return QString::fromLatin1(token);
}

// A connection of a second start, read as its bytes come, let go when it stays silent.
class InstanceChannel::Client : public QObject {
public:
    Client(int fd, InstanceChannel* channel)
        : QObject(channel), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this) {
        connect(&m_notifier, &QSocketNotifier::activated, channel,
                [this, channel] { channel->handle(this); });
        QTimer::singleShot(kIdleClientMs, this, [this] { deleteLater(); });
    }
    ~Client() override { ::close(m_fd); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    int fd() const { return m_fd; }
    QByteArray& received() { return m_received; }
    void stop() {
        m_notifier.setEnabled(false);
        deleteLater();
    }

private:
    int m_fd;
    QSocketNotifier m_notifier;
    QByteArray m_received;
};

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() {
    close();
}

void InstanceChannel::close() {
    m_waitingForDescriptors = false;
    delete m_notifier;
    m_notifier = nullptr;
    if (m_listening >= 0) {
        ::close(m_listening);
        unlink(m_path.constData());
    }
    m_listening = -1;
}

bool InstanceChannel::listen(const QString& lockFolder) {
    close();
    const QString folder = ChannelFolder(lockFolder);
    if (folder.isEmpty() || !MakePrivateFolder(folder))
        return false;
    const QByteArray path = QFile::encodeName(ChannelSocketPath(lockFolder));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // We hold the lock: a socket there was left by a copy that ended without cleaning up.
    unlink(path.constData());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        chmod(path.constData(), 0600) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        unlink(path.constData());
        return false;
    }
    m_listening = fd;
    m_path = path;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InstanceChannel::acceptClients);
    return true;
}

void InstanceChannel::acceptClients() {
    while (m_clients < kMaxClients) {
        const int fd = accept4(m_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // The connection stays queued; asking again at once would only spin.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                pauseAccepting(kNoDescriptorPauseMs);
            return;
        }
        ++m_clients;
        auto* client = new Client(fd, this);
        connect(client, &QObject::destroyed, this, &InstanceChannel::onClientGone);
    }
    pauseAccepting(0);
}

// With resumeAfterMs 0, accepting resumes when a client is done.
void InstanceChannel::pauseAccepting(int resumeAfterMs) {
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (resumeAfterMs > 0 && !m_waitingForDescriptors) {
        m_waitingForDescriptors = true;
        QTimer::singleShot(resumeAfterMs, this, [this] {
            m_waitingForDescriptors = false;
            resumeAccepting();
        });
    }
}

void InstanceChannel::resumeAccepting() {
    if (m_notifier && !m_waitingForDescriptors && m_clients < kMaxClients)
        m_notifier->setEnabled(true);
}

void InstanceChannel::onClientGone() {
    --m_clients;
    resumeAccepting();
}

void InstanceChannel::handle(Client* client) {
    QByteArray& received = client->received();
    char buffer[kMaxRequest];
    const ssize_t got = recv(client->fd(), buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got <= 0) {
        client->stop();
        return;
    }
    received.append(buffer, got);
    const qsizetype end = received.indexOf('\n');
    if (end < 0) {
        if (received.size() >= kMaxRequest)
            client->stop();
        return;
    }
    const QByteArray line = received.left(end);
    const qsizetype space = line.indexOf(' ');
    const QByteArray verb = space < 0 ? line : line.left(space);
    if (verb == kRequest) {
        const QString token = space < 0 ? QString() : SanitisedActivationToken(line.mid(space + 1));
        // The answer is three bytes on an empty socket: it goes at once.
        SendAll(client->fd(), kAnswer);
        emit daySheetRequested(token);
    }
    client->stop();
}

bool RequestDaySheet(const QString& lockFolder, const QString& activationToken, int timeoutMs) {
    const QString folder = ChannelFolder(lockFolder);
    if (folder.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(ChannelSocketPath(lockFolder));
    QByteArray request = kRequest.toByteArray();
    const QString token = SanitisedActivationToken(activationToken.toLatin1());
    if (!token.isEmpty())
        request += ' ' + token.toLatin1();
    request += '\n';

    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // The folder is checked each time: the running copy may still be making it.
        const int fd = IsPrivateFolder(folder) ? Connect(path) : -1;
        if (fd < 0) {
            SleepMs(kRetryMs);
            continue;
        }
        const bool answered =
            SendAll(fd, request) && ReadAnswer(fd, deadline).startsWith(kAnswer.data());
        close(fd);
        return answered;
    }
    return false;
}

} // namespace almanix::platform
