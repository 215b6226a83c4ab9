// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/helpbox.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "platform/helppage.h"
#include "ui/messagebox.h"

namespace almanix::ui {
namespace {

QMessageBox* ShowWarning(QWidget* parent, const QString& text) {
    QMessageBox* box = NewMessageBox(parent);
    box->setIcon(QMessageBox::Warning);
    box->setText(text);
    ShowInFront(box);
    return box;
}

} // namespace

QMessageBox* OpenHelp(QWidget* parent, const QStringList& candidates) {
    const QString page = platform::FindHelpPage(candidates);
    if (page.isEmpty()) {
        // Name where it should be: beside the program, and where an installation puts it.
        const QString where = candidates.isEmpty() ? QString::fromLatin1(platform::kHelpPageFile)
                                                   : candidates.mid(0, 2).join(QLatin1Char('\n'));
        return ShowWarning(
            parent, QCoreApplication::translate("HelpBox", "La page d'aide est introuvable :\n%1")
                        .arg(where));
    }
    if (!platform::OpenPageInBrowser(page))
        return ShowWarning(parent,
                           QCoreApplication::translate(
                               "HelpBox", "Aucun navigateur n'a pu ouvrir la page d'aide :\n%1")
                               .arg(page));
    return nullptr;
}

QMessageBox* OpenHelp(QWidget* parent) {
    return OpenHelp(parent, platform::HelpPageCandidates(QCoreApplication::applicationDirPath()));
}

} // namespace almanix::ui
