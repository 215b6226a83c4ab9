// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The help page almanix.html, opened in the desktop's browser. It is looked for beside the
// executable (the build tree), then in <prefix>/share/almanix/ and the XDG data folders.

#include <QString>
#include <QStringList>

namespace almanix::platform {

inline constexpr char kHelpPageFile[] = "almanix.html";

// The places where the page may be, in order, for an executable in applicationDir.
QStringList HelpPageCandidates(const QString& applicationDir);

// The first candidate that is a readable file; empty when none is.
QString FindHelpPage(const QStringList& candidates);

// Hands a local page to the desktop's browser; false when none could be started.
bool OpenPageInBrowser(const QString& page);

} // namespace almanix::platform
