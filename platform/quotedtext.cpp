// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/quotedtext.h"

#include <QList>
#include <QLocale>
#include <QTextBoundaryFinder>

namespace almanix::platform {
namespace {

bool NeedsEscape(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString EscapeControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (!NeedsEscape(c)) {
            out += QString::fromUcs4(&c, 1);
        } else if (c == U'\n') {
            out += QLatin1String("\\n");
        } else if (c == U'\r') {
            out += QLatin1String("\\r");
        } else if (c == U'\t') {
            out += QLatin1String("\\t");
        } else if (c < 0x80) {
            out += QStringLiteral("\\x%1").arg(static_cast<uint>(c), 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u{%1}").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'));
        }
    }
    return out;
}

QString Quoted(const QString& text) {
    QString shown;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0;
         start = end, end = characters.toNextBoundary()) {
        const QString escaped = EscapeControls(text.mid(start, end - start));
        if (shown.size() + escaped.size() > kQuotedMaxChars) {
            shown += QStringLiteral("…");
            break;
        }
        shown += escaped;
    }
    return QStringLiteral("« %1 »").arg(shown);
}

QString ListedItems(const QStringList& items) {
    if (items.size() <= kListedMaxItems)
        return items.join(QStringLiteral(", "));
    const QLocale french(QLocale::French, QLocale::France);
    return items.first(kListedMaxItems).join(QStringLiteral(", ")) +
           QStringLiteral(", … (%1 de plus)").arg(french.toString(items.size() - kListedMaxItems));
}

} // namespace almanix::platform
