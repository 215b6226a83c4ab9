// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text from outside (arguments, file names, error texts) made fit for a one-line message on a
// terminal.

#include <QString>
#include <QStringList>

namespace almanix::platform {

// text with each control, format (bidi, zero-width) and line-separator character escaped: \n \r
// \t, \xHH below U+0080, \u{HHHH} above; so it cannot break a line or drive the terminal.
QString EscapeControls(const QString& text);

// The most characters of a value a message shows, escapes included, before « … ».
inline constexpr qsizetype kQuotedMaxChars = 80;

// « text », escaped as above: how a message shows a value it was given. A longer value is cut,
// between two characters as the reader sees them, and ends with "…", so that the message stays
// readable and its box fits on the screen.
QString Quoted(const QString& text);

// The most items of a list a message shows before « … (N de plus) ».
inline constexpr qsizetype kListedMaxItems = 10;

// items joined by ", ", the first kListedMaxItems of a longer list then « … (N de plus) », N
// in French digits: a message on a list of any length stays one readable line.
QString ListedItems(const QStringList& items);

} // namespace almanix::platform
