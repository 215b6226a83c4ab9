#include "app/inifile.h"

#include "app/numbertext.h"
#include "app/textcodec.h"

namespace almanix {
namespace {

// The name inside "[name]", or nothing when line is not a section header.
std::optional<QString> SectionName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

bool IsComment(const QString& line) {
    return line.trimmed().startsWith(u';');
}

// The key of a "key=value" line, or nothing.
std::optional<QString> KeyName(const QString& line) {
    if (IsComment(line) || SectionName(line))
        return std::nullopt;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return line.left(eq).trimmed();
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Control characters (NUL, line breaks, tabs) and line separators become spaces.
QString OneLine(QString text) {
    for (QChar& c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = u' ';
    }
    return text;
}

// One line's bytes: UTF-8 when they are, Windows-1252 otherwise.
QString DecodeLine(const QByteArray& bytes) {
    return LooksLikeUtf8(bytes) ? QString::fromUtf8(bytes) : FromWindows1252(bytes);
}

} // namespace

QString CannotWriteMessage(const QString& path, const QString& reason) {
    QString message = QStringLiteral("Impossible d'écrire dans %1").arg(path);
    if (!reason.isEmpty())
        message += QStringLiteral(" : ") + reason;
    return message;
}

IniFile IniFile::Load(const QString& path, QString* refusal, OtherUsersLinks links) {
    SmallFileRead read = ReadSmallFile(path, links);
    if (refusal)
        *refusal = read.refusal;
    return FromBytes(read.bytes);
}

IniFile IniFile::FromBytes(const QByteArray& bytes) {
    QByteArrayView rest(bytes);
    // Byte-order marks, however many an editor left.
    while (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    IniFile ini;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        ini.lines_.append(DecodeLine(line.toByteArray()));
    }
    return ini;
}

QByteArray IniFile::ToBytes() const {
    QString text;
    for (const QString& line : lines_) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return FitsWindows1252(text) ? ToWindows1252(text) : text.toUtf8();
}

std::optional<QString> IniFile::Save(const QString& path, OtherUsersLinks links) const {
    const auto reason = ReplaceSmallFile(path, ToBytes(), links);
    if (!reason)
        return std::nullopt;
    return CannotWriteMessage(path, *reason);
}

qsizetype IniFile::FindSection(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i]);
        if (name && SameName(*name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::FindKey(qsizetype header, const QString& key) const {
    for (qsizetype i = header + 1; i < lines_.size() && !SectionName(lines_[i]); ++i) {
        const auto name = KeyName(lines_[i]);
        if (name && SameName(*name, key))
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const {
    const qsizetype header = FindSection(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype at = FindKey(header, key);
    if (at < 0)
        return std::nullopt;
    const QString& line = lines_[at];
    QString value = OneLine(line.mid(line.indexOf(u'=') + 1)).trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    return Value(section, key).value_or(def);
}

qint32 IniFile::ReadInteger(const QString& section, const QString& key, qint32 def) const {
    const auto text = Value(section, key);
    if (!text)
        return def;
    return ParseIntegerText(*text).value_or(def);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString line = OneLine(key) + u'=' + OneLine(value);
    const qsizetype header = FindSection(section);
    if (header < 0) {
        lines_.append(u'[' + OneLine(section) + u']');
        lines_.append(line);
        return;
    }
    const qsizetype at = FindKey(header, key);
    if (at >= 0) {
        lines_[at] = line;
        return;
    }
    // After the section's last non-blank line, so blank lines before the next section stay.
    qsizetype insertAt = header + 1;
    for (qsizetype i = header + 1; i < lines_.size() && !SectionName(lines_[i]); ++i) {
        if (!lines_[i].trimmed().isEmpty())
            insertAt = i + 1;
    }
    lines_.insert(insertAt, line);
}

void IniFile::WriteInteger(const QString& section, const QString& key, qint32 value) {
    WriteString(section, key, QString::number(value));
}

} // namespace almanix
