// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A second start of the program asks the running copy to show its day sheet, then leaves. The
// request travels over a local socket in a folder of the user's that nobody else may enter
// (0700), inside the lock folder: one line "show-day-sheet", optionally followed by a space and
// the starter's window activation token, answered by "ok".

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace almanix::platform {

// The socket of the channel for a lock folder ("" when the folder is empty).
QString ChannelSocketPath(const QString& lockFolder);

// True when the channel's socket in lockFolder has a path short enough for a local socket.
bool ChannelSocketFits(const QString& lockFolder);

// The running copy's side.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(QObject* parent = nullptr);
    ~InstanceChannel() override;

    // Listens in lockFolder, whose channel folder is made (0700) if missing. Call only while
    // holding the single-instance lock: a socket left by an ended copy is replaced. False when
    // the folder is not private to the user or the socket cannot be made.
    bool listen(const QString& lockFolder);

signals:
    // A second start asked for the day sheet. activationToken is the token its starter gave
    // it for bringing a window to the front (XDG_ACTIVATION_TOKEN), or empty.
    void daySheetRequested(const QString& activationToken);

private:
    class Client;
    void close();
    void acceptClients();
    void pauseAccepting(int resumeAfterMs);
    void resumeAccepting();
    void onClientGone();
    void handle(Client* client);

    int m_listening = -1;
    int m_clients = 0;
    bool m_waitingForDescriptors = false;
    QByteArray m_path;
    QSocketNotifier* m_notifier = nullptr;
};

// The second start's side: sends the request and waits for the answer, retrying while the
// running copy is still starting, until timeoutMs have passed. Blocking; needs no event loop
// and no application object. True when the running copy answered.
bool RequestDaySheet(const QString& lockFolder, const QString& activationToken, int timeoutMs);

// The activation token of a request line: printable ASCII without spaces, at most 255
// characters; anything else gives an empty token.
QString SanitisedActivationToken(const QByteArray& token);

} // namespace almanix::platform
