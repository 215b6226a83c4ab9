// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text from outside (arguments, file names, error texts) made fit for a one-line message on a
// terminal.

#include <QString>

namespace almanix::platform {

// text with each control, format (bidi, zero-width) and line-separator character escaped: \n \r
// \t, \xHH below U+0080, \u{HHHH} above; so it cannot break a line or drive the terminal.
QString EscapeControls(const QString& text);

// « text », escaped as above: how a message shows a value it was given.
QString Quoted(const QString& text);

} // namespace almanix::platform
