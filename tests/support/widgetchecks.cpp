// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/widgetchecks.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

namespace almanix::testing {
namespace {

QString Name(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

QString Misfit(const QWidget* widget, const QString& text, int needs, int has) {
    return QStringLiteral("%1: '%2' needs %3 px, has %4")
        .arg(Name(widget), text)
        .arg(needs)
        .arg(has);
}

// Inside Qt's own composite widgets, which lay out their parts themselves.
bool InsideQtComposite(const QWidget* widget, const QWidget* window) {
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QPlainTextEdit*>(w))
            return true;
    return false;
}

// Where a line edit draws its text, as QLineEdit::paintEvent computes it.
int LineEditTextRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    constexpr int kHorizontalMargin = 2; // QLineEditPrivate::horizontalMargin
    return contents.width() - margins.left() - margins.right() - 2 * kHorizontalMargin;
}

void CheckLabel(const QLabel* label, QStringList& misfits) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return;
    const QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    const QString text = QString(label->text()).remove(QLatin1Char('&'));
    if (label->wordWrap()) {
        const int needs = label->heightForWidth(label->width());
        if (needs > label->height())
            misfits << Misfit(label, text, needs, label->height()) + QStringLiteral(" (height)");
        return;
    }
    const QFontMetrics metrics = label->fontMetrics();
    const QRect needs = metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
    if (needs.width() > room.width())
        misfits << Misfit(label, text, needs.width(), room.width());
    if (metrics.height() > room.height())
        misfits << Misfit(label, text, metrics.height(), room.height()) +
                       QStringLiteral(" (height)");
}

void CheckLineEdit(const QLineEdit* edit, QStringList& misfits) {
    const QString text = edit->displayText();
    const int needs = edit->fontMetrics().horizontalAdvance(text);
    const int has = LineEditTextRoom(edit);
    if (needs > has)
        misfits << Misfit(edit, text, needs, has);
}

void CheckGroupBox(const QGroupBox* box, QStringList& misfits) {
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::Alignment(box->alignment());
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    // The style places the title; its text runs from there and must end inside the box.
    const QRect title =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const int needs = box->fontMetrics().horizontalAdvance(QString(box->title()).remove(u'&'));
    const int has = box->width() - title.left();
    if (needs > has)
        misfits << Misfit(box, box->title(), needs, has);
}

void CheckButton(const QAbstractButton* button, QStringList& misfits) {
    if (button->width() < button->sizeHint().width())
        misfits << Misfit(button, button->text(), button->sizeHint().width(), button->width());
}

void CheckPlainText(const QPlainTextEdit* edit, QStringList& misfits) {
    // Text that fits needs no scrolling.
    if (edit->verticalScrollBar()->maximum() > 0 || edit->horizontalScrollBar()->maximum() > 0)
        misfits << Misfit(edit, edit->toPlainText(), -1, edit->viewport()->width()) +
                       QStringLiteral(" (scrolls)");
}

bool IsContainer(const QWidget* widget) {
    return widget->isWindow() || qobject_cast<const QGroupBox*>(widget) ||
           widget->metaObject() == &QWidget::staticMetaObject ||
           widget->metaObject() == &QFrame::staticMetaObject;
}

} // namespace

// A widget that reaches out of its parent is cut where the parent ends.
void CheckInsideParent(const QWidget* widget, QStringList& misfits) {
    const QWidget* parent = widget->parentWidget();
    if (!parent->rect().contains(widget->geometry()))
        misfits << QStringLiteral("%1: cut by %2 (%3 px wide at %4, in %5 px)")
                       .arg(Name(widget), Name(parent))
                       .arg(widget->width())
                       .arg(widget->x())
                       .arg(parent->width());
}

QStringList TextsThatDoNotFit(const QWidget* window) {
    QStringList misfits;
    for (const QWidget* widget : window->findChildren<const QWidget*>()) {
        if (widget->isWindow() || !widget->isVisibleTo(window) || InsideQtComposite(widget, window))
            continue;
        CheckInsideParent(widget, misfits);
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            CheckLabel(label, misfits);
        else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            CheckLineEdit(edit, misfits);
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            CheckGroupBox(box, misfits);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            CheckButton(button, misfits);
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
            CheckPlainText(plain, misfits);
    }
    return misfits;
}

QStringList OverlappingWidgets(const QWidget* window) {
    QStringList overlaps;
    QList<const QWidget*> containers{window};
    for (const QWidget* widget : window->findChildren<const QWidget*>())
        if (!widget->isWindow() && widget->isVisibleTo(window) && IsContainer(widget))
            containers << widget;
    for (const QWidget* container : containers) {
        QList<const QWidget*> children;
        for (const QWidget* child :
             container->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && child->isVisibleTo(window))
                children << child;
        for (qsizetype i = 0; i < children.size(); ++i)
            for (qsizetype j = i + 1; j < children.size(); ++j)
                if (children[i]->geometry().intersects(children[j]->geometry()))
                    overlaps << Name(children[i]) + QStringLiteral(" / ") + Name(children[j]);
    }
    return overlaps;
}

} // namespace almanix::testing
