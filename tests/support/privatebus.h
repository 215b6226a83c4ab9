// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A dbus-daemon of the test's own, as a session bus or as a system bus where anyone may send
// signals (as on a real system bus) and take any name (logind's, for the test's fake one). It
// starts no service by itself.

#include <QByteArray>
#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace almanix::testing {

class PrivateBus {
public:
    enum class Kind { Session, System };

    explicit PrivateBus(Kind kind) {
        if (!m_folder.isValid())
            return;
        QFile config(m_folder.filePath("bus.conf"));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                     "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                     "<busconfig><type>" +
                     QByteArray(kind == Kind::System ? "system" : "session") +
                     "</type><listen>unix:dir=" + QFile::encodeName(m_folder.path()) +
                     "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                     "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                     "<allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                     "</policy></busconfig>");
        config.close();
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {"--config-file=" + config.fileName(), QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000))
            return;
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    }
    ~PrivateBus() {
        for (const QString& name : m_clients)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when no daemon could be started.
    const QString& address() const { return m_address; }

    // A client of the bus, by its connection name (unique in the process: Qt gives the
    // connection already of that name, whatever its bus); let go before the daemon ends.
    QDBusConnection client(const QString& name) {
        m_clients.append(name);
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QStringList m_clients;
};

} // namespace almanix::testing
