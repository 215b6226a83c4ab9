#include "app/trayhost.h"

#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <cstdio>

#include "platform/traywatcher.h"

namespace almanix {
namespace {

constexpr std::chrono::milliseconds kNoTrayWait{10000};

} // namespace

TrayHost::TrayHost(QObject* parent) : TrayHost(Options{}, parent) {}

TrayHost::TrayHost(Options options, QObject* parent)
    : QObject(parent), watcher_(options.watcher), report_(std::move(options.report)) {
    if (!watcher_)
        watcher_ = new platform::TrayWatcher(this);
    if (!report_) {
        report_ = [](const QString& line) {
            std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
            std::fflush(stderr);
        };
    }
    wait_ = new QTimer(this);
    wait_->setSingleShot(true);
    wait_->setInterval(options.noTrayWait);
    connect(wait_, &QTimer::timeout, this, &TrayHost::onWaitOver);

    connect(watcher_, &platform::TrayWatcher::trayAppeared, this, [this] {
        if (!shown_)
            return;
        wait_->stop();
        makeIcon();
    });
    connect(watcher_, &platform::TrayWatcher::trayVanished, this, [this] {
        if (!shown_)
            return;
        dropIcon();
        wait_->start();
    });
}

TrayHost::~TrayHost() = default;

std::chrono::milliseconds TrayHost::DefaultNoTrayWait() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("ALMANIX_NO_TRAY_WAIT_MS", &ok);
    return ok && ms >= 0 ? std::chrono::milliseconds(ms) : kNoTrayWait;
}

QString TrayHost::NoTrayMessage() {
    return tr("Almanix : aucune zone de notification trouvée ; la fiche du jour s'ouvre dans "
              "une fenêtre.");
}

void TrayHost::setIcon(const QIcon& icon) {
    icon_ = icon;
    if (trayIcon_)
        trayIcon_->setIcon(icon);
}

void TrayHost::setToolTip(const QString& text) {
    toolTip_ = text;
    if (trayIcon_)
        trayIcon_->setToolTip(text);
}

void TrayHost::setContextMenu(QMenu* menu) {
    menu_ = menu;
    if (trayIcon_)
        trayIcon_->setContextMenu(menu);
}

void TrayHost::show() {
    if (shown_)
        return;
    shown_ = true;
    if (watcher_->available())
        makeIcon();
    else
        wait_->start();
}

void TrayHost::makeIcon() {
    dropIcon();
    // Qt chooses the D-Bus icon when a StatusNotifierWatcher is there at its first icon, and
    // keeps that choice for the rest of the run.
    if (kind_ == Kind::None)
        kind_ = watcher_->statusNotifierHost() ? Kind::StatusNotifier : Kind::XEmbed;
    trayIcon_ = new QSystemTrayIcon(icon_, this);
    trayIcon_->setToolTip(toolTip_);
    trayIcon_->setContextMenu(menu_);
    connect(trayIcon_, &QSystemTrayIcon::activated, this, &TrayHost::onActivated);
    trayIcon_->show();
}

void TrayHost::dropIcon() {
    if (!trayIcon_)
        return;
    delete trayIcon_;
    // The menu's D-Bus export belonged to the old icon; the next icon makes its own.
    if (menu_ && menu_->platformMenu())
        menu_->setPlatformMenu(nullptr);
}

void TrayHost::onActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::Trigger)
        return;
    if (kind_ == Kind::StatusNotifier)
        emit daySheetRequested();
    else if (menu_)
        menu_->popup(QCursor::pos());
}

void TrayHost::onWaitOver() {
    if (watcher_->available())
        return;
    report_(NoTrayMessage());
    emit daySheetRequested();
}

} // namespace almanix
