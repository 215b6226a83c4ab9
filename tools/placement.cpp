// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/placement.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/activationtoken.h"

namespace almanix {
namespace {

QRect AvailableArea(const QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Puts the frame in the corner; a frame larger than the area keeps its top-left corner in it.
void MoveToCorner(QWidget* window) {
    const QRect area = AvailableArea(window);
    if (area.isEmpty())
        return;
    const QSize frame = window->frameGeometry().size();
    window->move(std::max(area.left(), area.right() + 1 - frame.width()),
                 std::max(area.top(), area.bottom() + 1 - frame.height()));
}

// A window manager frames a new window only after it is shown (late on a busy machine), and the
// window may still grow once its layout settles: until the window is framed and its frame has
// kept its place and size for a moment, the corner is taken again whenever the frame's size
// changes or the frame leaves the available area. A window never framed (no window manager, one
// that draws no frame) is watched for a bounded time.
const QString kName = QStringLiteral("placeAgainWhenFramed");
constexpr int kSettledMs = 500;
constexpr int kLongestWatchMs = 30000;
constexpr int kLookEveryMs = 50;

class PlaceAgainWhenFramed : public QObject {
public:
    explicit PlaceAgainWhenFramed(QWidget* window)
        : QObject(window), m_window(window), m_placed(window->frameGeometry().size()) {
        setObjectName(kName);
        window->installEventFilter(this);
        // Not every framing brings the window an event: the frame is also looked at on a timer.
        auto* look = new QTimer(this);
        connect(look, &QTimer::timeout, this, &PlaceAgainWhenFramed::check);
        look->start(kLookEveryMs);
        QTimer::singleShot(kLongestWatchMs, this, &QObject::deleteLater);
        m_unchanged.start();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
             event->type() == QEvent::Show))
            check();
        return false;
    }

private:
    void check() {
        if (!m_window->isVisible())
            return;
        const QRect frame = m_window->frameGeometry();
        const QRect area = AvailableArea(m_window);
        if (frame.size() != m_placed || (!area.isEmpty() && !area.contains(frame))) {
            MoveToCorner(m_window);
            m_placed = m_window->frameGeometry().size();
        }
        const QRect now = m_window->frameGeometry();
        if (now != m_lastFrame) {
            m_lastFrame = now;
            m_unchanged.restart();
        }
        // Framed: the window manager's frame is around the window.
        const bool framed = now != m_window->geometry();
        if (framed && m_unchanged.elapsed() >= kSettledMs)
            deleteLater();
    }

    QWidget* m_window;
    QSize m_placed;
    QRect m_lastFrame;
    QElapsedTimer m_unchanged; // since the frame last moved or changed size
};

} // namespace

void PlaceBottomRight(QWidget* window) {
    // A Wayland client has no say in where its windows go: the compositor places them.
    if (platform::OnWayland())
        return;
    MoveToCorner(window);
    if (!window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
        new PlaceAgainWhenFramed(window);
}

} // namespace almanix
