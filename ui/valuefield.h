// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A read-only field that shows a computed value (a date, a time, a count) and asks its layout
// for the room its text needs, no less than that of a sample of the widest value it will hold.

#include <QLineEdit>

namespace almanix::ui {

class ValueField : public QLineEdit {
    Q_OBJECT
public:
    explicit ValueField(const QString& widestSample, QWidget* parent = nullptr);

    // Shows text; the layout gives the field more room if text needs it.
    void setValue(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // The width at which text fits where the field draws its text.
    int widthFor(const QString& text) const;

    QString m_sample;
};

} // namespace almanix::ui
