// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/trayhost.h"

#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "platform/traywatcher.h"

namespace almanix {
namespace {

constexpr std::chrono::milliseconds kNoTrayWait{10000};
constexpr std::chrono::milliseconds kLostTrayWait{60000};

} // namespace

TrayHost::TrayHost(QObject* parent) : TrayHost(Options{}, parent) {}

TrayHost::TrayHost(Options options, QObject* parent)
    : QObject(parent), m_watcher(options.watcher), m_report(std::move(options.report)),
      m_noTrayWait(options.noTrayWait), m_lostTrayWait(options.lostTrayWait) {
    if (!m_watcher)
        m_watcher = new platform::TrayWatcher(this);
    if (!m_report) {
        m_report = [](const QString& line) {
            std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
            std::fflush(stderr);
        };
    }
    m_wait = new QTimer(this);
    m_wait->setSingleShot(true);
    connect(m_wait, &QTimer::timeout, this, &TrayHost::onWaitOver);

    connect(m_watcher, &platform::TrayWatcher::trayAppeared, this, [this] {
        if (!m_shown)
            return;
        m_wait->stop();
        makeIcon();
    });
    connect(m_watcher, &platform::TrayWatcher::trayVanished, this, [this] {
        if (!m_shown)
            return;
        dropIcon();
        m_wait->start(m_kind == Kind::None ? m_noTrayWait : m_lostTrayWait);
    });
}

TrayHost::~TrayHost() = default;

std::chrono::milliseconds TrayHost::DefaultNoTrayWait() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("ALMANIX_NO_TRAY_WAIT_MS", &ok);
    return ok && ms >= 0 ? std::chrono::milliseconds(ms) : kNoTrayWait;
}

std::chrono::milliseconds TrayHost::DefaultLostTrayWait() {
    return std::max(kLostTrayWait, DefaultNoTrayWait());
}

QString TrayHost::NoTrayMessage() {
    return tr("Almanix : aucune zone de notification trouvée ; la fiche du jour s'ouvre dans "
              "une fenêtre.");
}

void TrayHost::setIcon(const QIcon& icon) {
    m_icon = icon;
    if (m_trayIcon)
        m_trayIcon->setIcon(icon);
}

void TrayHost::setToolTip(const QString& text) {
    m_toolTip = text;
    if (m_trayIcon)
        m_trayIcon->setToolTip(text);
}

void TrayHost::setContextMenu(QMenu* menu) {
    m_menu = menu;
    if (m_trayIcon)
        m_trayIcon->setContextMenu(menu);
}

void TrayHost::show() {
    if (m_shown)
        return;
    m_shown = true;
    if (m_watcher->available())
        makeIcon();
    else
        m_wait->start(m_noTrayWait);
}

bool TrayHost::showMessage(const QString& title, const QString& body) {
    // A D-Bus tray icon's messages go to the notification server, the very one missing here.
    if (!m_trayIcon || m_kind != Kind::XEmbed)
        return false;
    m_trayIcon->showMessage(title, body, m_icon);
    return true;
}

void TrayHost::makeIcon() {
    dropIcon();
    // Qt chooses the D-Bus icon when a StatusNotifierWatcher is there at its first icon, and
    // keeps that choice for the rest of the run.
    if (m_kind == Kind::None)
        m_kind = m_watcher->statusNotifierHost() ? Kind::StatusNotifier : Kind::XEmbed;
    m_trayIcon = new QSystemTrayIcon(m_icon, this);
    m_trayIcon->setToolTip(m_toolTip);
    m_trayIcon->setContextMenu(m_menu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &TrayHost::onActivated);
    connect(m_trayIcon, &QSystemTrayIcon::messageClicked, this, &TrayHost::daySheetRequested);
    m_trayIcon->show();
}

void TrayHost::dropIcon() {
    if (!m_trayIcon)
        return;
    delete m_trayIcon;
    // The menu's D-Bus export belonged to the old icon; the next icon makes its own.
    if (m_menu && m_menu->platformMenu())
        m_menu->setPlatformMenu(nullptr);
}

void TrayHost::onActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::Trigger)
        return;
    if (m_kind == Kind::StatusNotifier)
        emit daySheetRequested();
    else if (m_menu)
        m_menu->popup(QCursor::pos());
}

void TrayHost::onWaitOver() {
    if (m_watcher->available())
        return;
    m_report(NoTrayMessage());
    emit daySheetRequested();
}

} // namespace almanix
