#include "tools/errorbox.h"

#include <QMessageBox>

namespace almanix {
namespace {

ErrorBox& installedBox() {
    static ErrorBox box;
    return box;
}

} // namespace

void ShowErrorBox(QWidget* parent, const QString& message) {
    if (installedBox()) {
        installedBox()(parent, message);
        return;
    }
    // A hidden parent (the tray's main form) would put the box where that form never shows.
    if (parent && !parent->isVisible())
        parent = nullptr;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Almanix"), message, QMessageBox::Ok,
                    parent);
    box.exec();
}

void SetErrorBox(ErrorBox box) {
    installedBox() = std::move(box);
}

} // namespace almanix
