// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/quicklaunch.h"

#include <QCoreApplication>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include "platform/programlauncher.h"
#include "platform/sessionenvironment.h"
#include "ui/messagebox.h"

namespace almanix {
namespace {

QString JobText(platform::QuickProgram job) {
    switch (job) {
    case platform::QuickProgram::DateTimeSettings:
        return QCoreApplication::translate(
            "QuickLaunch", "Aucun programme de réglage de la date et de l'heure n'est installé.");
    case platform::QuickProgram::Calculator:
        return QCoreApplication::translate("QuickLaunch", "Aucune calculatrice n'est installée.");
    case platform::QuickProgram::TextEditor:
        return QCoreApplication::translate("QuickLaunch", "Aucun éditeur de texte n'est installé.");
    }
    return {};
}

} // namespace

QString MissingProgramText(platform::QuickProgram job) {
    QStringList names;
    for (const platform::ProgramCandidate& candidate : platform::Candidates(job))
        names << candidate.name;
    return JobText(job) + QLatin1Char('\n') +
           QCoreApplication::translate("QuickLaunch", "Programmes cherchés : %1.")
               .arg(names.join(QStringLiteral(", ")));
}

QMessageBox* LaunchQuickProgram(platform::QuickProgram job, QWidget* owner) {
    if (platform::FindProgram(job, platform::SessionVariable(QStringLiteral("PATH")))) {
        platform::Start(job);
        return nullptr;
    }
    // One box per job: asking again brings the same box forward.
    static QHash<platform::QuickProgram, QPointer<QMessageBox>> open;
    QPointer<QMessageBox>& box = open[job];
    if (!box)
        box = ui::NewMessageBox(owner);
    box->setIcon(QMessageBox::Warning);
    box->setText(MissingProgramText(job));
    ui::ShowInFront(box);
    return box;
}

} // namespace almanix
