// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/placement.h"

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

// A window manager frames a new window only after it is shown, and the window may still grow
// once its layout settles: for a short while after the showing, the corner is taken again
// whenever the frame's size changes or the frame leaves the available area.
const QString kName = QStringLiteral("placeAgainWhenFramed");
constexpr int kWatchMs = 3000;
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
        QTimer::singleShot(kWatchMs, this, &QObject::deleteLater);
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
        if (frame.size() == m_placed && (area.isEmpty() || area.contains(frame)))
            return;
        MoveToCorner(m_window);
        m_placed = m_window->frameGeometry().size();
    }

    QWidget* m_window;
    QSize m_placed;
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
