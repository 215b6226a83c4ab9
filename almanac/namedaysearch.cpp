// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/namedaysearch.h"

#include <algorithm>
#include <array>

#include "almanac/namedays.h"
#include "almanac/nearnames.h"
#include "almanac/textfold.h"

namespace almanix {
namespace {

// Every label that stands in the table instead of, or beside, the first names of its day:
// feasts and observances, of one word or several. A test checks that each is in the table and
// that what remains of every value looks like first names.
constexpr std::array<std::string_view, 27> kFeastLabels = {
    // Of several words.
    "Jour de l'An", "Saint Valentin", "Mardi Gras", "Saint Patrick", "Poisson d'Avril",
    "Fête du Travail", "Victoire 1945", "Fête des Mères", "Fête des Pères", "Fête de la Musique",
    "Fête Nationale", "Croix Glorieuse", "Armistice 1918", "Immaculée Conception",
    // Of one word: the feasts of the liturgical year and the day of the dead.
    "Epiphanie", "Chandeleur", "Carême", "Annonciation", "Pentecôte", "Visitation",
    "Transfiguration", "Assomption", "Nativité", "Toussaint", "Défunts", "Présentation",
    "Innocents"};

// "Camille(f)" gives "Camille".
std::string_view WithoutGenderMark(std::string_view word) {
    for (const std::string_view mark : {"(f)", "(m)"})
        if (word.size() > mark.size() && word.ends_with(mark))
            return word.substr(0, word.size() - mark.size());
    return word;
}

std::vector<std::string_view> Words(std::string_view value) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < value.size()) {
        const std::size_t space = std::min(value.find(' ', start), value.size());
        if (space > start)
            words.push_back(value.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

// The words of `label` match those of `words` from `at`.
std::size_t LabelLengthAt(const std::vector<std::string_view>& words, std::size_t at,
                          std::string_view label) {
    const std::vector<std::string_view> wanted = Words(label);
    if (wanted.empty() || words.size() - at < wanted.size())
        return 0;
    return std::equal(wanted.begin(), wanted.end(), words.begin() + static_cast<std::ptrdiff_t>(at))
               ? wanted.size()
               : 0;
}

// Calls name(word) for each first name of value and label(text) for each feast label.
template <typename OnName, typename OnLabel>
void SplitValue(std::string_view value, OnName name, OnLabel label) {
    const std::vector<std::string_view> words = Words(value);
    for (std::size_t i = 0; i < words.size();) {
        std::size_t longest = 0;
        std::string_view found;
        for (const std::string_view candidate : kFeastLabels)
            if (const std::size_t length = LabelLengthAt(words, i, candidate); length > longest) {
                longest = length;
                found = candidate;
            }
        if (longest > 0) {
            label(found);
            i += longest;
        } else {
            name(WithoutGenderMark(words[i]));
            ++i;
        }
    }
}

struct NamedDays {
    std::string folded;
    std::string name;
    std::vector<NameDayDate> days;
};

// Every first name of the table with its days, by folded name.
const std::vector<NamedDays>& Index() {
    static const std::vector<NamedDays> index = [] {
        std::vector<NamedDays> entries;
        for (const NameDayEntry& entry : NameDayTable()) {
            // "dd/mm"
            const NameDayDate date{(entry.key[3] - '0') * 10 + (entry.key[4] - '0'),
                                   (entry.key[0] - '0') * 10 + (entry.key[1] - '0')};
            for (const std::string& name : FirstNamesOfValue(entry.value)) {
                std::string folded = FoldForSearch(name);
                if (folded.empty())
                    continue;
                const auto same =
                    std::find_if(entries.begin(), entries.end(),
                                 [&](const NamedDays& e) { return e.folded == folded; });
                if (same == entries.end())
                    entries.push_back({std::move(folded), name, {date}});
                else if (same->days.back() != date)
                    same->days.push_back(date);
            }
        }
        std::sort(entries.begin(), entries.end(), [](const NamedDays& a, const NamedDays& b) {
            return a.folded != b.folded ? a.folded < b.folded : a.name < b.name;
        });
        return entries;
    }();
    return index;
}

const NamedDays* Named(std::string_view folded) {
    const std::vector<NamedDays>& index = Index();
    const auto it = std::lower_bound(
        index.begin(), index.end(), folded,
        [](const NamedDays& e, std::string_view wanted) { return e.folded < wanted; });
    return it != index.end() && it->folded == folded ? &*it : nullptr;
}

} // namespace

std::span<const std::string_view> NameDayFeastLabels() {
    return kFeastLabels;
}

std::vector<std::string> FirstNamesOfValue(std::string_view value) {
    std::vector<std::string> names;
    SplitValue(
        value,
        [&names](std::string_view name) {
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.emplace_back(name);
        },
        [](std::string_view) {});
    return names;
}

std::vector<std::string> FeastLabelsOfValue(std::string_view value) {
    std::vector<std::string> labels;
    SplitValue(
        value, [](std::string_view) {},
        [&labels](std::string_view label) { labels.emplace_back(label); });
    return labels;
}

NameDayMatch FindNameDay(std::string_view firstName) {
    NameDayMatch match;
    const std::string folded = FoldForSearch(firstName);
    if (folded.empty())
        return match;
    if (const NamedDays* named = Named(folded)) {
        match.name = named->name;
        match.days = named->days;
        return match;
    }
    const std::vector<NamedDays>& index = Index();
    for (const std::size_t i : NearNames(
             folded, index.size(),
             [&index](std::size_t i) -> std::string_view { return index[i].folded; },
             kMaxNearNames))
        match.nearNames.push_back(index[i].name);
    return match;
}

const std::vector<std::string>& NameDayNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const NamedDays& entry : Index())
            all.push_back(entry.name);
        return all;
    }();
    return names;
}

bool IsKnownFirstName(std::string_view firstName) {
    const std::string folded = FoldForSearch(firstName);
    return !folded.empty() && Named(folded) != nullptr;
}

} // namespace almanix
