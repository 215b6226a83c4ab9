// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/textcodec.h"

#include <gtest/gtest.h>

namespace almanix {
namespace {

TEST(TextCodec, EveryWindows1252ByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 0x100; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_TRUE(FitsWindows1252(utf8));
    EXPECT_EQ(Utf8ToWindows1252(utf8), all);
    EXPECT_EQ(Windows1252ToUtf8("\x80\x9C\xB0\xE9\x81"), "€œ°é\xC2\x81");
}

TEST(TextCodec, WhatWindows1252CannotHold) {
    EXPECT_TRUE(FitsWindows1252("Nîmes, 10 €, « Œuvre »"));
    EXPECT_FALSE(FitsWindows1252("Łódź"));
    EXPECT_FALSE(FitsWindows1252("\xC2\x80")); // U+0080: its byte is the euro sign
    EXPECT_FALSE(FitsWindows1252("\xF0\x9F\x98\x80"));
    EXPECT_FALSE(FitsWindows1252("\xB0")); // not UTF-8
    EXPECT_EQ(Utf8ToWindows1252("Łódź"), "?\xF3"
                                         "d?");
}

TEST(TextCodec, Utf8IsTellingOnlyWhenValidAndNotPlainAscii) {
    const struct {
        const char* name;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"ASCII", "ville=Lyon", false},
        {"two-byte", "N\xC3\xAEmes", true},
        {"four-byte", "\xF0\x9F\x98\x80", true},
        {"non-characters", "\xEF\xBF\xBE\xEF\xBF\xBF", true},
        {"byte-order mark", "\xEF\xBB\xBF", true},
        {"Windows-1252", "N\xEEmes", false},
        {"overlong", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut short", "\xC3", false},
        {"five bytes", "\xF8\x88\x80\x80\x80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LooksLikeUtf8(c.bytes), c.utf8);
    }
}

} // namespace
} // namespace almanix
