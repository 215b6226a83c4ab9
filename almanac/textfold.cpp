// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/textfold.h"

#include "almanac/utf8.h"

namespace almanix {
namespace {

// The base letter of each code point of a Latin block: a letter, '*' for the few that fold to
// two letters, '.' for a code point that is not a letter with a base of its own.
constexpr std::string_view kLatin1 = // U+00C0..U+00FF
    "aaaaaa*ceeeeiiiidnooooo.ouuuuy**aaaaaa*ceeeeiiiidnooooo.ouuuuy*y";
constexpr std::string_view kLatinExtendedA = // U+0100..U+017F
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkklllllll"
    "lllnnnnnnnnnoooooo**rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
constexpr std::string_view kLatinExtendedB = // U+0180..U+024F
    "..............ee................oo.............uu..............."
    ".............aaiioouuuuuuuuuueaaaa....ggkkoooo..j...gg..nnaa...."
    "aaaaeeeeiiiioooorrrruuuusstt..hh......aaeeooooooooyy............"
    "................";
constexpr std::string_view kLatinExtendedAdditional = // U+1E00..U+1EFF
    "aabbbbbbccddddddddddeeeeeeeeeeffgghhhhhhhhhhiiiikkkkkkllllllllmm"
    "mmmmnnnnnnnnoooooooopppprrrrrrrrssssssssssttttttttuuuuuuuuuuvvvv"
    "wwwwwwwwwwxxxxyyzzzzzzhtwy......aaaaaaaaaaaaaaaaaaaaaaaaeeeeeeee"
    "eeeeeeeeiiiioooooooooooooooooooooooouuuuuuuuuuuuuuyyyyyyyy......";

std::string_view TwoLetterFold(char32_t cp) {
    switch (cp) {
    case U'Æ':
    case U'æ':
        return "ae";
    case U'Þ':
    case U'þ':
        return "th";
    case U'ß':
        return "ss";
    case U'Ĳ':
    case U'ĳ':
        return "ij";
    default: // Œ, œ
        return "oe";
    }
}

enum class FoldKind { Separator, Dropped, Folded, Kept };

struct Fold {
    FoldKind kind;
    std::string_view text; // for Folded
    char32_t kept;         // for Kept
};

Fold FoldCodePoint(char32_t cp) {
    static constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
    static constexpr std::string_view kDigits = "0123456789";
    if (cp < 0x80) {
        if (cp >= 'A' && cp <= 'Z')
            return {FoldKind::Folded, kLower.substr(cp - 'A', 1), 0};
        if (cp >= 'a' && cp <= 'z')
            return {FoldKind::Folded, kLower.substr(cp - 'a', 1), 0};
        if (cp >= '0' && cp <= '9')
            return {FoldKind::Folded, kDigits.substr(cp - '0', 1), 0};
        return {FoldKind::Separator, {}, 0};
    }
    const auto fromTable = [&](std::string_view table, char32_t first) -> Fold {
        const char base = table[cp - first];
        if (base == '*')
            return {FoldKind::Folded, TwoLetterFold(cp), 0};
        if (base == '.')
            return {FoldKind::Kept, {}, cp};
        return {FoldKind::Folded, kLower.substr(static_cast<std::size_t>(base - 'a'), 1), 0};
    };
    if (cp < 0xC0 || cp == U'×' || cp == U'÷')
        return {FoldKind::Separator, {}, 0};
    if (cp < 0x100)
        return fromTable(kLatin1, 0xC0);
    if (cp < 0x180)
        return fromTable(kLatinExtendedA, 0x100);
    if (cp < 0x250)
        return fromTable(kLatinExtendedB, 0x180);
    if (cp == U'ə')
        return {FoldKind::Folded, "e", 0};
    if (cp >= 0x2B0 && cp < 0x300) // modifier letters: apostrophes, primes
        return {FoldKind::Separator, {}, 0};
    if (cp >= 0x300 && cp < 0x370) // combining diacritical marks
        return {FoldKind::Dropped, {}, 0};
    if (cp >= 0x400 && cp < 0x410)
        return {FoldKind::Kept, {}, cp + 0x50};
    if (cp >= 0x410 && cp < 0x430)
        return {FoldKind::Kept, {}, cp + 0x20};
    if (cp >= 0x1E00 && cp < 0x1F00)
        return fromTable(kLatinExtendedAdditional, 0x1E00);
    if (cp >= 0x2000 && cp < 0x2070) // general punctuation, spaces
        return {FoldKind::Separator, {}, 0};
    return {FoldKind::Kept, {}, cp};
}

} // namespace

std::string FoldForSearch(std::string_view utf8) {
    std::string out;
    bool pendingSpace = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Step step = DecodeUtf8(utf8, i);
        i += step.length;
        if (!step.valid)
            continue;
        const Fold fold = FoldCodePoint(step.codePoint);
        if (fold.kind == FoldKind::Dropped)
            continue;
        if (fold.kind == FoldKind::Separator) {
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace)
            out += ' ';
        pendingSpace = false;
        if (fold.kind == FoldKind::Folded)
            out += fold.text;
        else
            AppendUtf8(out, fold.kept);
    }
    return out;
}

std::string Slug(std::string_view utf8) {
    std::string out;
    bool pendingDash = false;
    for (const char c : FoldForSearch(utf8)) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            if (pendingDash)
                out += '-';
            pendingDash = false;
            out += c;
        } else {
            pendingDash = !out.empty();
        }
    }
    return out;
}

} // namespace almanix
