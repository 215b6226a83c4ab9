// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/messagebox.h"

#include <QMessageBox>

namespace almanix::ui {

QMessageBox* NewMessageBox(QWidget* owner) {
    // A dialog is centred on its parent; a hidden parent sits at the screen's corner, so the
    // box is then placed by itself, in the middle of the screen.
    const bool ownerShown = owner && owner->isVisible();
    auto* box = new QMessageBox(ownerShown ? owner : nullptr);
    if (owner && !ownerShown)
        QObject::connect(owner, &QObject::destroyed, box, [box] { delete box; });
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setWindowTitle(QStringLiteral("Almanix"));
    box->setStandardButtons(QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    return box;
}

} // namespace almanix::ui
