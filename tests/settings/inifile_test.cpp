// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/inifile.h"

#include <gtest/gtest.h>

namespace almanix {
namespace {

TEST(IniFileSemantics, SectionAppendedAndQuotesAndBlanksRemovedOnRead) {
    IniFile ini = IniFile::FromBytes("[a]\nk =  \"quoted value\"  \nj='x\n");
    EXPECT_EQ(ini.ReadString("A", "K", "d"), "quoted value");
    EXPECT_EQ(ini.ReadString("a", "j", "d"), "'x");
    EXPECT_EQ(ini.ReadString("b", "k", "d"), "d");
    ini.WriteInteger("b", "n", -7);
    EXPECT_EQ(ini.ToBytes(), "[a]\r\nk =  \"quoted value\"  \r\nj='x\r\n[b]\r\nn=-7\r\n");
}

// Names compare as Unicode folds them, whichever encoding each line has.
TEST(IniFileSemantics, NamesCompareWithoutRegardToCaseInAnyScript) {
    const IniFile ini = IniFile::FromBytes("[R\xC9GLAGES]\r\n" // Windows-1252 É
                                           "\xCE\xA0\xCE\x9F\xCE\x9B\xCE\x97=Athina\r\n" // ΠΟΛΗ
                                           "cl\xC3\xA9=1\r\n"                            // UTF-8 é
                                           "[\xE2\x84\xAA]\r\n" // KELVIN SIGN
                                           "x=kelvin\r\n");
    EXPECT_EQ(ini.Value("réglages", "πολη"), "Athina");
    EXPECT_EQ(ini.Value("Réglages", "CLÉ"), "1");
    EXPECT_EQ(ini.Value("k", "X"), "kelvin");
    EXPECT_EQ(ini.Value("réglage", "clé"), std::nullopt);
    EXPECT_EQ(ini.Value("réglages", "cle"), std::nullopt);
}

TEST(IniFileSemantics, ByteOrderMarksGoOnlyInFrontOfTheFileAndOfAUtf8Line) {
    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::string> ville;
    } cases[] = {
        {"two in front of the file", "\xEF\xBB\xBF\xEF\xBB\xBF[p]\nville=Lyon\n", "Lyon"},
        {"one in front of a UTF-8 line", "[p]\n\xEF\xBB\xBFville=N\xC3\xAEmes\n", "Nîmes"},
        {"in front of a Windows-1252 line: text", "[p]\n\xEF\xBB\xBFville=N\xEEmes\n",
         std::nullopt},
        {"inside a value: kept", "[p]\nville=\xEF\xBB\xBFLyon\n", "\xEF\xBB\xBFLyon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IniFile::FromBytes(c.bytes).Value("p", "ville"), c.ville);
    }
    // A line of Windows-1252 keeps its three bytes as the characters they stand for.
    EXPECT_EQ(IniFile::FromBytes("[p]\n\xEF\xBB\xBFville=N\xEEmes\n").ToBytes(),
              "[p]\r\n\xEF\xBB\xBFville=N\xEEmes\r\n");
}

// A U+FEFF that stays at the start of a line (the second of two marks, a key that starts with
// it) is kept by the first save and read back by the next: the file is the same both times.
TEST(IniFileSemantics, AMarkLeftAtTheStartOfALineSurvivesEverySave) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"two in front of a UTF-8 line", "[p]\n\xEF\xBB\xBF\xEF\xBB\xBFville=Lyon\n"},
        {"three in front of a UTF-8 line", "[p]\n\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF"
                                           "a=\xC3\xA9\n"},
        {"a line of the mark alone, twice", "[p]\n\xEF\xBB\xBF\xEF\xBB\xBF\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile first = IniFile::FromBytes(c.bytes);
        const IniFile second = IniFile::FromBytes(first.ToBytes());
        EXPECT_EQ(second.ToBytes(), first.ToBytes());
        EXPECT_EQ(second.Value("p", "\xEF\xBB\xBFville"), first.Value("p", "\xEF\xBB\xBFville"));
    }
    IniFile written;
    written.WriteString("p",
                        "\xEF\xBB\xBF"
                        "cl\xC3\xA9",
                        "v");
    EXPECT_EQ(IniFile::FromBytes(written.ToBytes())
                  .Value("p", "\xEF\xBB\xBF"
                              "cl\xC3\xA9"),
              "v");
}

TEST(IniFileSemantics, EveryByteOfAWindows1252FileSurvivesARewrite) {
    std::string bytes = "[p]\r\nall=";
    for (int b = 0x20; b < 0x100; ++b) {
        if (b != 0x7F)
            bytes += static_cast<char>(b);
    }
    bytes += "\r\n";
    IniFile ini = IniFile::FromBytes(bytes);
    ini.WriteString("p", "ville", "Lyon");
    EXPECT_EQ(ini.ToBytes(), bytes + "ville=Lyon\r\n");
}

TEST(IniFileSemantics, WrittenTextIsOneLineOfUtf8) {
    IniFile ini;
    ini.WriteString("p", "a", "x\xB0y"); // not UTF-8
    ini.WriteString("p", "b",
                    "1\x85\xE2\x80\xA8"
                    "2"); // C1 control byte, line separator
    ini.WriteString("p", "c",
                    "1\xC2\x85\xE2\x80\xA8"
                    "2");
    EXPECT_EQ(ini.Value("p", "a"), "x\xEF\xBF\xBDy");
    EXPECT_EQ(ini.Value("p", "b"), "1\xEF\xBF\xBD 2");
    EXPECT_EQ(ini.Value("p", "c"), "1  2");
    EXPECT_EQ(ini.ToBytes(), "[p]\r\na=x\xEF\xBF\xBDy\r\nb=1\xEF\xBF\xBD 2\r\nc=1  2\r\n");
}

// Each line goes out as the reader will take it: in Windows-1252 unless some character has no
// byte there, or unless those bytes would also be valid UTF-8 (then the reader would decode the
// line as UTF-8 and change the text); such a line goes out in UTF-8, the others stay as they
// were.
TEST(IniFileSemantics, EachLineIsWrittenInTheEncodingItIsReadBackIn) {
    const struct {
        const char* name;
        std::string value;   // UTF-8
        std::string written; // the value's bytes in the file
    } cases[] = {
        {"ASCII", "Lyon", "Lyon"},
        {"Windows-1252", "N\xC3\xAEmes \xE2\x82\xAC\xC2\xB0", "N\xEEmes \x80\xB0"},
        {"beyond Windows-1252",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA"},
        {"Windows-1252 bytes that read as UTF-8 e-acute", "\xC3\x83\xC2\xA9", "\xC3\x83\xC2\xA9"},
        {"Windows-1252 bytes that read as UTF-8 quote mark", "\xC3\xA2\xE2\x82\xAC\xE2\x84\xA2",
         "\xC3\xA2\xE2\x82\xAC\xE2\x84\xA2"},
        {"Windows-1252 bytes that are not UTF-8 throughout", "\xC3\x83\xC2\xA9\xC3\xA9",
         "\xC3\xA9\xE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini = IniFile::FromBytes("[p]\r\nlatitude\xB0=48\r\n");
        ini.WriteString("p", "v", c.value);
        const std::string bytes = ini.ToBytes();
        // The other line keeps its Windows-1252 degree sign whatever this one needs.
        EXPECT_EQ(bytes, "[p]\r\nlatitude\xB0=48\r\nv=" + c.written + "\r\n");
        const IniFile back = IniFile::FromBytes(bytes);
        EXPECT_EQ(back.Value("p", "v"), c.value);
        EXPECT_EQ(back.Value("p", "latitude\xC2\xB0"), "48");
        EXPECT_EQ(back.ToBytes(), bytes);
    }
}

TEST(IniFileSemantics, KeysAreAddedAfterTheLastLineOfTheirSection) {
    IniFile ini = IniFile::FromBytes("[a]\r\nx=1\r\n; note\r\n\r\n\r\n[b]\r\ny=2\r\n");
    ini.WriteString("a", "z", "3");
    ini.WriteString("B", "Y", "4");
    EXPECT_EQ(ini.ToBytes(), "[a]\r\nx=1\r\n; note\r\nz=3\r\n\r\n\r\n[b]\r\nY=4\r\n");
    EXPECT_EQ(ini.ReadInteger("a", "x", 0), 1);
    EXPECT_EQ(ini.ReadInteger("a", "; note", 9), 9);
}

} // namespace
} // namespace almanix
