#include "tools/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace almanix {
namespace {

void MoveToCorner(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    window->move(area.right() + 1 - frame.width(), area.bottom() + 1 - frame.height());
}

// A window manager frames a new window only after it is shown: the corner is taken again
// once, when the frame is known, so that the frame and not the client area fits the corner.
const QString kName = QStringLiteral("placeAgainWhenFramed");

class PlaceAgainWhenFramed : public QObject {
public:
    explicit PlaceAgainWhenFramed(QWidget* window) : QObject(window), window_(window) {
        setObjectName(kName);
        window->installEventFilter(this);
        // A frame that never comes (no window manager) leaves the first placement.
        QTimer::singleShot(2000, this, &QObject::deleteLater);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Whatever the event that follows the framing (a move, a paint), the frame is known.
        if (watched == window_ && event->type() != QEvent::Timer &&
            window_->frameGeometry().size() != window_->size()) {
            window_->removeEventFilter(this);
            MoveToCorner(window_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void PlaceBottomRight(QWidget* window) {
    MoveToCorner(window);
    if (window->frameGeometry().size() == window->size() &&
        !window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
        new PlaceAgainWhenFramed(window);
}

} // namespace almanix
