#include "platform/helppage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>

#include "platform/messagebox.h"
#include "platform/quickcommands.h"

namespace almanix::platform {
namespace {

const QString kPageName = QStringLiteral("almanix.html");

QMessageBox* ShowError(QWidget* parent, const QString& text) {
    QMessageBox* box = NewMessageBox(parent);
    box->setIcon(QMessageBox::Warning);
    box->setText(text);
    ShowInFront(box);
    return box;
}

} // namespace

QStringList HelpPageCandidates(const QString& applicationDir) {
    const QDir dir(applicationDir);
    QStringList candidates{
        QDir::cleanPath(dir.filePath(kPageName)),
        QDir::cleanPath(dir.filePath(QStringLiteral("../share/almanix/") + kPageName)),
    };
    for (const QString& dataDir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString path = QDir::cleanPath(dataDir + QStringLiteral("/almanix/") + kPageName);
        if (!candidates.contains(path))
            candidates.append(path);
    }
    return candidates;
}

QString FindHelpPage(const QStringList& candidates) {
    for (const QString& path : candidates) {
        const QFileInfo info(path);
        if (info.isFile() && info.isReadable())
            return info.absoluteFilePath();
    }
    return {};
}

QMessageBox* OpenHelpPage(QWidget* parent, const QStringList& candidates) {
    const QString page = FindHelpPage(candidates);
    if (page.isEmpty()) {
        // Name where it should be: beside the program, and where an installation puts it.
        const QString where =
            candidates.isEmpty() ? kPageName : candidates.mid(0, 2).join(QLatin1Char('\n'));
        return ShowError(parent, QStringLiteral("La page d'aide est introuvable :\n%1").arg(where));
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        return ShowError(
            parent,
            QStringLiteral("Aucun navigateur n'a pu ouvrir la page d'aide :\n%1").arg(page));
    return nullptr;
}

QMessageBox* OpenHelp(QWidget* parent) {
    return OpenHelpPage(parent, HelpPageCandidates(QCoreApplication::applicationDirPath()));
}

} // namespace almanix::platform
