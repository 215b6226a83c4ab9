// SPDX-License-Identifier: GPL-3.0-or-later
// The tinted box: its background follows the application's palette.
#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include "ui/tint.h"

namespace almanix::ui {
namespace {

void ApplyTint(QWidget* widget, const QColor& hue) {
    const QPalette inherited = QApplication::palette(widget);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, TintOf(inherited, hue));
    palette.setColor(QPalette::WindowText, inherited.color(QPalette::WindowText));
    widget->setPalette(palette);
}

// Tints its widget again when the application's palette changes.
class TintKeeper : public QObject {
public:
    TintKeeper(QWidget* widget, const QColor& hue) : QObject(widget), m_widget(widget), m_hue(hue) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() &&
            event->type() == QEvent::ApplicationPaletteChange)
            ApplyTint(m_widget, m_hue);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_widget;
    QColor m_hue;
};

} // namespace

void SetTint(QWidget* widget, const QColor& hue) {
    widget->setAutoFillBackground(true);
    ApplyTint(widget, hue);
    new TintKeeper(widget, hue);
}

} // namespace almanix::ui
