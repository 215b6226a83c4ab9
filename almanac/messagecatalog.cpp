// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/messagecatalog.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace almanix {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::size_t kHeaderSize = 20;    // magic, revision, count, two table offsets
constexpr std::size_t kTableEntrySize = 8; // length, offset

class CatalogueBytes {
public:
    explicit CatalogueBytes(std::string_view bytes) : bytes_(bytes) {}

    // Whether the file is a catalogue; sets the byte order it was written in.
    bool ReadMagic() {
        for (const bool bigEndian : {false, true}) {
            bigEndian_ = bigEndian;
            if (Word(0) == kMagic)
                return true;
        }
        return false;
    }

    std::optional<std::uint32_t> Word(std::size_t at) const {
        if (at > bytes_.size() || bytes_.size() - at < 4)
            return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint8_t>(bytes_[at + (bigEndian_ ? i : 3 - i)]);
            value = (value << 8) | byte;
        }
        return value;
    }

    // The text of entry `index` of the table at `table`, up to its first NUL.
    std::optional<std::string_view> Text(std::size_t table, std::size_t index) const {
        const std::size_t at = table + index * kTableEntrySize;
        const auto length = Word(at), offset = Word(at + 4);
        if (!length || !offset || *offset > bytes_.size() || bytes_.size() - *offset < *length)
            return std::nullopt;
        const std::string_view text = bytes_.substr(*offset, *length);
        return text.substr(0, text.find('\0'));
    }

private:
    std::string_view bytes_;
    bool bigEndian_ = false;
};

} // namespace

std::unordered_map<std::string, std::string> ReadMessageCatalog(const std::string& path) {
    std::unordered_map<std::string, std::string> catalogue;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    CatalogueBytes reader(bytes);
    if (bytes.size() < kHeaderSize || !reader.ReadMagic())
        return catalogue;
    const auto count = reader.Word(8), originals = reader.Word(12), translations = reader.Word(16);
    if (!count || !originals || !translations || *count > bytes.size() / kTableEntrySize)
        return catalogue;
    catalogue.reserve(*count);
    for (std::size_t i = 0; i < *count; ++i) {
        const auto original = reader.Text(*originals, i),
                   translation = reader.Text(*translations, i);
        if (!original || !translation)
            return {};
        if (!original->empty())
            catalogue.emplace(*original, *translation);
    }
    return catalogue;
}

} // namespace almanix
