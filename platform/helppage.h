#pragma once

// The help page almanix.html, opened in the desktop's browser. It is looked for beside the
// executable (the build tree), then in <prefix>/share/almanix/ and the XDG data folders.

#include <QString>
#include <QStringList>

class QMessageBox;
class QWidget;

namespace almanix::platform {

// The places where the page may be, in order, for an executable in applicationDir.
QStringList HelpPageCandidates(const QString& applicationDir);

// The first candidate that is a readable file; empty when none is.
QString FindHelpPage(const QStringList& candidates);

// Opens the first existing candidate with the desktop's browser. When none exists, or no
// browser could be started, shows a French error box naming the path(s) and returns it;
// otherwise returns nullptr.
QMessageBox* OpenHelpPage(QWidget* parent, const QStringList& candidates);

} // namespace almanix::platform
