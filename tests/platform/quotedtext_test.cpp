// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/quotedtext.h"

#include <gtest/gtest.h>

namespace almanix::platform {
namespace {

TEST(QuotedText, ALongListIsCutAfterItsFirstItems) {
    const auto names = [](int count) {
        QStringList list;
        for (int i = 1; i <= count; ++i)
            list.append(QStringLiteral("n%1").arg(i));
        return list;
    };
    const struct {
        int count;
        const char* shown;
    } cases[] = {
        {0, ""},
        {1, "n1"},
        {10, "n1, n2, n3, n4, n5, n6, n7, n8, n9, n10"},
        {11, "n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, … (1 de plus)"},
        {10010, "n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, … (10\u202f000 de plus)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListedItems(names(c.count)), QString::fromUtf8(c.shown)) << c.count;
}

TEST(QuotedText, ControlFormatAndSeparatorCharactersAreEscaped) {
    const struct {
        QString text;
        const char* shown;
    } cases[] = {
        {QStringLiteral("Paris"), "« Paris »"},
        {QStringLiteral("Saint-Étienne 48° 50′"), "« Saint-Étienne 48° 50′ »"},
        {QStringLiteral("C:\\dossier"), "« C:\\dossier »"},
        {QStringLiteral("a\nb\rc\td"), "« a\\nb\\rc\\td »"},
        {QStringLiteral("\x1b[31mrouge\x1b[0m"), "« \\x1b[31mrouge\\x1b[0m »"},
        {QString(QChar(0)) + QStringLiteral("z\x7f"), "« \\x00z\\x7f »"},
        {QStringLiteral("\u009b31m"), "« \\u{009b}31m »"},         // the one-byte CSI
        {QStringLiteral("abc\u202edcba"), "« abc\\u{202e}dcba »"}, // right-to-left override
        {QStringLiteral("un\u2028deux\u2029"), "« un\\u{2028}deux\\u{2029} »"},
        {QStringLiteral("\u200b"), "« \\u{200b} »"},          // zero width space
        {QString::fromUcs4(U"\U000E0041"), "« \\u{e0041} »"}, // a tag character
        {QString(QChar(0xd800)), "« \uFFFD »"}, // a lone surrogate: the replacement character
        {QString::fromUcs4(U"\U0001F31E soleil"), "« \U0001F31E soleil »"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Quoted(c.text), QString::fromUtf8(c.shown)) << c.shown;
    EXPECT_EQ(EscapeControls(QStringLiteral("x\ny")), QStringLiteral("x\\ny"));
}

// A long value is shown up to kQuotedMaxChars characters, escapes included, then "…"; never cut
// inside an escape, a surrogate pair or a letter with its accent.
TEST(QuotedText, LongValuesAreCutToAReadableLength) {
    const QString fill(kQuotedMaxChars - 1, QLatin1Char('a'));
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QString(kQuotedMaxChars, QLatin1Char('a')), QString(kQuotedMaxChars, QLatin1Char('a'))},
        {QString(kQuotedMaxChars + 1, QLatin1Char('a')),
         QString(kQuotedMaxChars, QLatin1Char('a')) + QStringLiteral("…")},
        {fill + QStringLiteral("\x1bz"), fill + QStringLiteral("…")},
        {fill + QStringLiteral("\x1b"), fill + QStringLiteral("…")},
        {fill + QStringLiteral("e\u0301z"), fill + QStringLiteral("…")},
        {fill + QString::fromUcs4(U"\U0001F31Ez"), fill + QStringLiteral("…")},
        {fill + QStringLiteral("z"), fill + QStringLiteral("z")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Quoted(c.text), QStringLiteral("« %1 »").arg(c.shown)) << c.text.toStdString();
}

// A 900 kB value, as a damaged settings file may hold, stays one short line.
TEST(QuotedText, AHugeValueGivesAShortMessage) {
    const QString huge(900 * 1024, QLatin1Char('x'));
    const QString shown = Quoted(huge);
    EXPECT_LE(shown.size(), kQuotedMaxChars + 5);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("… »")));
}

} // namespace
} // namespace almanix::platform
