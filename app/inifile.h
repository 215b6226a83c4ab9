#pragma once

// A small INI (profile) file: sections and key=value lines.
//
// Section and key names compare without regard to case, and the first occurrence of a section
// or of a key wins. A write replaces the key's line in place, or adds the key at the end of its
// section (the section at the end of the file); every other line (other sections and keys,
// comments, blank lines) is kept as it was. The file is written in Windows-1252 with CR LF line
// ends, or in UTF-8 when some text has no Windows-1252 byte; it is read in either encoding and
// with LF or CR LF line ends.

#include <QString>
#include <QStringList>
#include <optional>

namespace almanix {

class IniFile {
public:
    IniFile() = default;

    // The file's content; a missing or unreadable file gives an empty one.
    static IniFile Load(const QString& path);
    static IniFile FromBytes(const QByteArray& bytes);

    // Writes the whole file at once (a crash or a full disk leaves the old file as it was).
    // Returns the French error message when it cannot.
    std::optional<QString> Save(const QString& path) const;
    QByteArray ToBytes() const;

    // The value of key in section (blanks around it and one pair of enclosing quotes removed),
    // or nothing when the section or the key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // An integer in decimal or hexadecimal ("0x1F"); the default when missing or not a number.
    qint32 ReadInteger(const QString& section, const QString& key, qint32 def) const;

    // Line breaks and NULs in value become spaces, so a value never adds lines to the file.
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
