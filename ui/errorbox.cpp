// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/errorbox.h"

#include <QMessageBox>

#include "ui/messagebox.h"

namespace almanix::ui {
namespace {

ErrorBox& InstalledBox() {
    static ErrorBox box;
    return box;
}

} // namespace

QMessageBox* ShowErrorBox(QWidget* owner, const QString& message) {
    if (InstalledBox()) {
        InstalledBox()(owner, message);
        return nullptr;
    }
    QMessageBox* box = NewMessageBox(owner);
    box->setIcon(QMessageBox::Critical);
    box->setText(message);
    ShowInFront(box);
    return box;
}

void SetErrorBox(ErrorBox box) {
    InstalledBox() = std::move(box);
}

bool ErrorBoxRecorded() {
    return static_cast<bool>(InstalledBox());
}

} // namespace almanix::ui
