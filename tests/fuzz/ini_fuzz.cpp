// Fuzz entry point of the INI reader and writer.
//
// The whole input is read as a file. Split at its NUL bytes, it is also a file (the part before
// the first NUL) followed by writes: section, key, value, section, key, value, ...
// Properties: nothing crashes; writing and reading back the written file gives the same bytes
// and the same values; a written value reads back cleaned to one line; writing the same value
// twice leaves the file as it was; the written file is never much larger than what was read.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/inifile.h"

namespace {

using almanix::IniFile;

const char* const kSection = "prefs";
const char* const kKeys[] = {"devise",          "valeur",     "latitude\u00B0", "latitude'",
                             "longitude\u00B0", "longitude'", "ville"};

void Check(bool ok, const char* property, const QString& detail = QString()) {
    if (ok)
        return;
    std::fprintf(stderr, "INI: %s\n  %s\n", property, qUtf8Printable(detail));
    std::abort();
}

QString Show(const std::optional<QString>& value) {
    return value ? QStringLiteral("«%1»").arg(*value) : QStringLiteral("(absent)");
}

// A name a program would give: not empty, no blanks around it, no control character, and
// nothing that reads as another kind of line (a key holds no "=" and does not start like a
// section header or a comment; a section name holds no "]").
bool UsableName(const QString& name, bool isSection) {
    if (name.isEmpty() || name != name.trimmed())
        return false;
    if (!isSection && (name.startsWith(u'[') || name.startsWith(u';')))
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || (isSection ? c == u']' : c == u'='))
            return false;
    }
    return true;
}

// What Value() gives back for a written value: line breaks and NULs as spaces, blanks around
// removed, one pair of enclosing quotes removed.
QString ReadBack(QString value) {
    for (QChar& c : value) {
        if (c == u'\r' || c == u'\n' || c == QChar(0))
            c = u' ';
    }
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// Writing the file and reading it back changes neither its bytes nor the given values.
void CheckRoundTrip(const IniFile& ini, const QList<std::pair<QString, QString>>& names) {
    const QByteArray bytes = ini.ToBytes();
    const IniFile again = IniFile::FromBytes(bytes);
    Check(again.ToBytes() == bytes, "written file read back and written again differs",
          QStringLiteral("%1 / %2").arg(bytes.toHex(), again.ToBytes().toHex()));
    for (const auto& [section, key] : names) {
        const auto before = ini.Value(section, key);
        const auto after = again.Value(section, key);
        Check(before == after, "a value changed through writing and reading the file",
              QStringLiteral("[%1] %2: %3 -> %4").arg(section, key, Show(before), Show(after)));
        Check(ini.ReadInteger(section, key, 7) == again.ReadInteger(section, key, 7),
              "an integer changed through writing and reading the file",
              QStringLiteral("[%1] %2").arg(section, key));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The whole input as a file.
    QList<std::pair<QString, QString>> prefsKeys;
    for (const char* key : kKeys)
        prefsKeys.append({QString::fromLatin1(kSection), QString::fromUtf8(key)});
    const IniFile read = IniFile::FromBytes(input);
    Check(read.ToBytes().size() <= 2 * input.size() + 2, "the written file outgrows the read one",
          QStringLiteral("%1 bytes from %2").arg(read.ToBytes().size()).arg(input.size()));
    for (const auto& [section, key] : prefsKeys)
        read.ReadString(section, key, QString());
    CheckRoundTrip(read, prefsKeys);

    // A file followed by writes.
    const QList<QByteArray> parts = input.split('\0');
    IniFile ini = IniFile::FromBytes(parts.front());
    QList<std::pair<QString, QString>> written;
    for (qsizetype i = 1; i + 2 < parts.size(); i += 3) {
        const QString section = QString::fromUtf8(parts[i]);
        const QString key = QString::fromUtf8(parts[i + 1]);
        const QString value = QString::fromUtf8(parts[i + 2]);
        const bool usable = UsableName(section, true) && UsableName(key, false);

        quint32 bits = 0;
        for (const char c : parts[i + 2])
            bits = bits * 31 + static_cast<unsigned char>(c);
        const auto number = static_cast<qint32>(bits);
        ini.WriteInteger(section, key, number);
        if (usable)
            Check(ini.ReadInteger(section, key, number ^ 1) == number,
                  "a written integer does not read back",
                  QStringLiteral("[%1] %2").arg(section, key));

        ini.WriteString(section, key, value);
        if (!usable)
            continue;
        const auto got = ini.Value(section, key);
        Check(got == ReadBack(value), "a written value does not read back",
              QStringLiteral("[%1] %2: %3 -> %4").arg(section, key, Show(value), Show(got)));
        const QByteArray once = ini.ToBytes();
        ini.WriteString(section, key, value);
        Check(ini.ToBytes() == once, "writing the same value again changes the file",
              QStringLiteral("[%1] %2").arg(section, key));
        written.append({section, key});
    }
    CheckRoundTrip(ini, written + prefsKeys);
    return 0;
}
