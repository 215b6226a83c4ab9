#pragma once

// A small INI (profile) file: sections and key=value lines.
//
// Section and key names compare without regard to case, and the first occurrence of a section
// or of a key wins. A write replaces the key's line in place, or adds the key at the end of its
// section (the section at the end of the file); every other line (other sections and keys,
// comments, blank lines) is kept as it was. The file is written in Windows-1252 with CR LF line
// ends, or in UTF-8 when some text has no Windows-1252 byte; it is read with LF or CR LF line
// ends, each line in UTF-8 when it is valid UTF-8 and in Windows-1252 otherwise (a file edited
// with tools of both kinds), after any byte-order marks at its start.

#include <QString>
#include <QStringList>
#include <optional>

#include "app/smallfile.h"

namespace almanix {

// The message of a file that cannot be written, with the reason when there is one.
QString CannotWriteMessage(const QString& path, const QString& reason = QString());

class IniFile {
public:
    IniFile() = default;

    // The file's content; a missing file gives an empty one, and so does a file that is not
    // read: not a plain file, larger than kSmallFileMaxBytes, unreadable, or reached through a
    // link of another user when links says so. *refusal then gets why (French, without the
    // path); it is cleared otherwise.
    static IniFile Load(const QString& path, QString* refusal = nullptr,
                        OtherUsersLinks links = OtherUsersLinks::Refuse);
    static IniFile FromBytes(const QByteArray& bytes);

    // Writes the whole file at once (a crash or a full disk leaves the old file as it was; see
    // ReplaceSmallFile). Returns the French error message when it cannot.
    std::optional<QString> Save(const QString& path,
                                OtherUsersLinks links = OtherUsersLinks::Refuse) const;
    QByteArray ToBytes() const;

    // The value of key in section (blanks around it and one pair of enclosing quotes removed,
    // control characters and line breaks turned into spaces), or nothing when the section or
    // the key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // An integer in decimal or hexadecimal ("0x1F"); the default when missing or not a number.
    qint32 ReadInteger(const QString& section, const QString& key, qint32 def) const;

    // Control characters (NUL, line breaks) in value become spaces, so a value never adds
    // lines to the file.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint32 value);

private:
    // Index of the section's header line, or -1.
    qsizetype FindSection(const QString& section) const;
    // Index of the key's line inside the section starting at header, or -1.
    qsizetype FindKey(qsizetype header, const QString& key) const;

    QStringList lines_;
};

} // namespace almanix
