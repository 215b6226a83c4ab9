#pragma once

// The two encodings of almanix.ini: Windows-1252 (the format's own) and UTF-8.

#include <QByteArray>
#include <QString>

namespace almanix {

// Decodes Windows-1252 bytes; the five bytes the code page leaves unassigned map to the
// control characters of the same value, so every byte survives a round trip.
QString FromWindows1252(const QByteArray& bytes);

// True when every character of text has a Windows-1252 byte.
bool FitsWindows1252(const QString& text);

// Encodes text that FitsWindows1252.
QByteArray ToWindows1252(const QString& text);

// True when bytes hold at least one non-ASCII byte and are valid UTF-8 throughout.
bool LooksLikeUtf8(const QByteArray& bytes);

} // namespace almanix
