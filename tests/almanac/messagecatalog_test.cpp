// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/messagecatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/tempfolder.h"

namespace almanix {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// A catalogue as msgfmt lays it out: header, table of originals, table of translations, texts
// each followed by a NUL.
std::string Catalogue(const std::vector<std::pair<std::string, std::string>>& entries,
                      bool bigEndian) {
    const auto word = [bigEndian](std::uint32_t value) {
        std::string bytes(4, '\0');
        for (std::size_t i = 0; i < 4; ++i)
            bytes[bigEndian ? 3 - i : i] = static_cast<char>((value >> (8 * i)) & 0xff);
        return bytes;
    };
    const auto count = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t originals = 28, translations = originals + 8 * count;
    std::string texts, tables[2];
    std::uint32_t at = translations + 8 * count;
    for (int side = 0; side < 2; ++side)
        for (const auto& entry : entries) {
            const std::string& text = side == 0 ? entry.first : entry.second;
            tables[side] += word(static_cast<std::uint32_t>(text.size())) + word(at);
            texts += text + '\0';
            at += static_cast<std::uint32_t>(text.size() + 1);
        }
    return word(0x950412de) + word(0) + word(count) + word(originals) + word(translations) +
           word(0) + word(0) + tables[0] + tables[1] + texts;
}

const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"2643743", "Londres"},
    {"GB.ENG", "Angleterre"},
    {"RE", "La Réunion"},
    {"apple", std::string("pomme\0pommes", 12)},
};

TEST(MessageCatalog, ReadsEitherByteOrderHeaderAsideFirstPluralForm) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    for (const bool bigEndian : {false, true}) {
        const std::string path = folder.filePath("fr.mo");
        ASSERT_TRUE(WriteBytes(path, Catalogue(kEntries, bigEndian)));
        const auto catalogue = ReadMessageCatalog(path);
        EXPECT_EQ(catalogue.size(), 4u) << bigEndian;
        EXPECT_EQ(catalogue.at("2643743"), "Londres");
        EXPECT_EQ(catalogue.at("GB.ENG"), "Angleterre");
        EXPECT_EQ(catalogue.at("RE"), "La Réunion");
        EXPECT_EQ(catalogue.at("apple"), "pomme");
        EXPECT_FALSE(catalogue.contains(""));
    }
}

TEST(MessageCatalog, AnythingElseIsEmpty) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string whole = Catalogue(kEntries, false);
    std::string wrongMagic = whole;
    wrongMagic[0] = 'x';
    std::string offsetOutside = whole;
    offsetOutside[28 + 8 + 4 + 3] = '\x7f'; // an original's offset past the end
    for (const std::string& bytes :
         {std::string(), whole.substr(0, 19), whole.substr(0, whole.size() - 3), wrongMagic,
          offsetOutside, std::string(64, '\xff')}) {
        const std::string path = folder.filePath("bad.mo");
        ASSERT_TRUE(WriteBytes(path, bytes));
        EXPECT_TRUE(ReadMessageCatalog(path).empty()) << bytes.size();
    }
    EXPECT_TRUE(ReadMessageCatalog(folder.filePath("missing.mo")).empty());
}

} // namespace
} // namespace almanix
