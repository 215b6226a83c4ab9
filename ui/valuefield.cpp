// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/valuefield.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace almanix::ui {
namespace {

// Between the widget's edge and its text: QLineEdit keeps 2 pixels on each side of the text
// inside the contents rectangle that the style gives.
constexpr int kTextMargin = 2;

} // namespace

ValueField::ValueField(const QString& widestSample, QWidget* parent)
    : QLineEdit(parent), m_sample(widestSample) {
    setReadOnly(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ValueField::setValue(const QString& text) {
    setText(text);
    updateGeometry();
}

int ValueField::widthFor(const QString& text) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    // What the frame and the margins take, measured on any width.
    constexpr int kProbe = 1000;
    option.rect = QRect(0, 0, kProbe, height());
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    const int chrome =
        kProbe - contents.width() + margins.left() + margins.right() + 2 * kTextMargin;
    // One pixel more for the cursor, which a read-only field still places after the text.
    return fontMetrics().horizontalAdvance(text) + chrome + 1;
}

QSize ValueField::sizeHint() const {
    const int width = std::max(widthFor(m_sample), widthFor(text()));
    return {width, QLineEdit::sizeHint().height()};
}

QSize ValueField::minimumSizeHint() const {
    return sizeHint();
}

void ValueField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
}

} // namespace almanix::ui
