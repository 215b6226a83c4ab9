// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own messages (warnings of its platform plugins, its debugging lines) on stderr in the
// program's form: one line named after the program, Qt's English text set apart from the
// French words in « ».

#include <QString>
#include <QtGlobal>

namespace almanix::platform {

// "<program> : avertissement de Qt, en anglais : « text »" (or "trace", "information",
// "erreur", "erreur fatale"), text on one line with its controls escaped.
QString QtMessageLine(const QString& program, QtMsgType type, const QString& text);

// From now on, Qt's messages go to stderr as QtMessageLine writes them.
void RouteQtMessages(const QString& program);

} // namespace almanix::platform
