// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/unicode.h"

#include <gtest/gtest.h>

namespace almanix {
namespace {

TEST(Unicode, WhiteSpaceIsTrimmedFromBothEndsOnly) {
    EXPECT_EQ(TrimWhiteSpace(" \t Lyon  \r\n"), "Lyon");
    EXPECT_EQ(TrimWhiteSpace("\xC2\xA0Saint Denis\xE2\x80\x83"), "Saint Denis"); // NBSP, em space
    EXPECT_EQ(TrimWhiteSpace("\xC2\x85x\xE3\x80\x80"), "x");
    EXPECT_EQ(TrimWhiteSpace("\xE2\x80\x8Bx"), "\xE2\x80\x8Bx"); // zero width space is no space
    EXPECT_EQ(TrimWhiteSpace("\xEF\xBB\xBFx"), "\xEF\xBB\xBFx");
    EXPECT_EQ(TrimWhiteSpace("\xB0 "), "\xB0"); // a byte that is not UTF-8 is kept
    EXPECT_EQ(TrimWhiteSpace("  \t"), "");
}

TEST(Unicode, CaseFoldingIsSimpleAndSettled) {
    EXPECT_EQ(FoldCase(U'A'), U'a');
    EXPECT_EQ(FoldCase(U'É'), U'é');
    EXPECT_EQ(FoldCase(U'Œ'), U'œ');
    EXPECT_EQ(FoldCase(U'Ÿ'), U'ÿ');
    EXPECT_EQ(FoldCase(U'Σ'), U'σ');
    EXPECT_EQ(FoldCase(U'ς'), U'σ');
    EXPECT_EQ(FoldCase(U'\u212A'), U'k'); // KELVIN SIGN
    EXPECT_EQ(FoldCase(U'ſ'), U's');
    EXPECT_EQ(FoldCase(U'\U00010400'), U'\U00010428'); // Deseret
    EXPECT_EQ(FoldCase(U'ß'), U'ß');                   // only one for one
    EXPECT_EQ(FoldCase(U'İ'), U'İ');
    EXPECT_EQ(FoldCase(U'°'), U'°');
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const char32_t folded = FoldCase(c);
        ASSERT_EQ(FoldCase(folded), folded) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(folded >> 16, c >> 16) << std::hex << static_cast<unsigned>(c);
    }
}

TEST(Unicode, NamesCompareFolded) {
    EXPECT_TRUE(SameIgnoringCase("LATITUDE°", "latitude°"));
    EXPECT_TRUE(SameIgnoringCase("pref\xC5\xBF", "PREFS")); // long s
    EXPECT_FALSE(SameIgnoringCase("prefs", "pref"));
    EXPECT_FALSE(SameIgnoringCase("straße", "STRASSE"));
    EXPECT_TRUE(SameIgnoringCase("a\xB0", "A\xB0")); // bytes that are not UTF-8: as they are
    EXPECT_FALSE(SameIgnoringCase("a\xB0", "a\xB1"));
    EXPECT_FALSE(SameIgnoringCase("\xC3\xA9", "\xE9")); // é in UTF-8 is not its byte
}

} // namespace
} // namespace almanix
