#include "almanac/gazetteer.h"

#include <geonames.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "almanac/textfold.h"
#include "almanac/utf8.h"

namespace almanix {
namespace {

struct Entry {
    City place;
    std::string name;                    // folded
    std::u32string nameCodePoints;       // folded, for the edit distance
    std::vector<std::string> qualifiers; // folded, article aside: region, country, country code
};

std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

std::u32string CodePoints(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Step step = DecodeUtf8(utf8, i);
        out += step.codePoint;
        i += step.length;
    }
    return out;
}

// A folded name without a leading French article: "la reunion" gives "reunion".
std::string WithoutArticle(std::string folded) {
    for (const std::string_view article : {"la ", "le ", "les ", "l "})
        if (folded.size() > article.size() && folded.starts_with(article))
            return folded.substr(article.size());
    return folded;
}

// Optimal string alignment distance (insertions, deletions, substitutions, transpositions of
// neighbours), or limit + 1 as soon as it is certain to exceed limit.
std::size_t EditDistance(const std::u32string& a, const std::u32string& b, std::size_t limit) {
    const std::size_t n = a.size(), m = b.size();
    if ((n > m ? n - m : m - n) > limit)
        return limit + 1;
    std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
    for (std::size_t j = 0; j <= m; ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = i;
        std::size_t rowMinimum = current[0];
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
            rowMinimum = std::min(rowMinimum, current[j]);
        }
        if (rowMinimum > limit)
            return limit + 1;
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[m];
}

// How many typing mistakes a name of that many characters may hold and still be suggested.
std::size_t MistakesAllowed(std::size_t length) {
    return length <= 3 ? 0 : length <= 5 ? 1 : length <= 9 ? 2 : 3;
}

struct Query {
    std::string name;                    // folded
    std::vector<std::string> qualifiers; // folded, article aside
};

Query ParseQuery(std::string_view text) {
    Query query;
    std::size_t start = 0;
    bool first = true;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view part = text.substr(start, comma - start);
        if (first)
            query.name = FoldForSearch(part);
        else if (const std::string folded = FoldForSearch(part); !folded.empty())
            query.qualifiers.push_back(WithoutArticle(folded));
        first = false;
        if (comma == std::string_view::npos)
            return query;
        start = comma + 1;
    }
}

bool QualifierNames(const std::string& qualifier, const std::string& field) {
    return field == qualifier || (field.size() > qualifier.size() && field.starts_with(qualifier) &&
                                  field[qualifier.size()] == ' ');
}

bool MeetsQualifiers(const Entry& entry, const std::vector<std::string>& qualifiers) {
    return std::all_of(qualifiers.begin(), qualifiers.end(), [&](const std::string& q) {
        return std::any_of(entry.qualifiers.begin(), entry.qualifiers.end(),
                           [&](const std::string& field) { return QualifierNames(q, field); });
    });
}

bool StartsQualifiers(const Entry& entry, const std::vector<std::string>& qualifiers) {
    return std::all_of(qualifiers.begin(), qualifiers.end(), [&](const std::string& q) {
        return std::any_of(entry.qualifiers.begin(), entry.qualifiers.end(),
                           [&](const std::string& field) { return field.starts_with(q); });
    });
}

bool MorePopulous(const Entry* a, const Entry* b) {
    return a->place.population > b->place.population;
}

} // namespace

struct Gazetteer::Index {
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::vector<std::size_t>> byName;
    std::vector<std::size_t> inNameOrder; // entries sorted by folded name, for prefixes
};

Gazetteer::Gazetteer() {
    auto index = std::make_unique<Index>();
    const gint count = geonames_get_n_cities();
    index->entries.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (gint i = 0; i < count; ++i) {
        GeonamesCity* city = geonames_get_city(i);
        if (!city)
            continue;
        Entry entry;
        entry.place = {
            Text(geonames_city_get_name(city)),     Text(geonames_city_get_state(city)),
            Text(geonames_city_get_country(city)),  Text(geonames_city_get_country_code(city)),
            geonames_city_get_latitude(city),       geonames_city_get_longitude(city),
            Text(geonames_city_get_timezone(city)), geonames_city_get_population(city)};
        geonames_city_free(city);
        entry.name = FoldForSearch(entry.place.name);
        entry.nameCodePoints = CodePoints(entry.name);
        for (const std::string* field :
             {&entry.place.region, &entry.place.country, &entry.place.countryCode})
            if (std::string folded = FoldForSearch(*field); !folded.empty())
                entry.qualifiers.push_back(WithoutArticle(std::move(folded)));
        index->byName[entry.name].push_back(index->entries.size());
        index->entries.push_back(std::move(entry));
    }
    index->inNameOrder.resize(index->entries.size());
    for (std::size_t i = 0; i < index->inNameOrder.size(); ++i)
        index->inNameOrder[i] = i;
    std::sort(index->inNameOrder.begin(), index->inNameOrder.end(),
              [&entries = index->entries](std::size_t a, std::size_t b) {
                  return entries[a].name < entries[b].name;
              });
    m_index = std::move(index);
}

Gazetteer::~Gazetteer() = default;

std::size_t Gazetteer::size() const {
    return m_index->entries.size();
}

PlaceSearch Gazetteer::Find(std::string_view text) const {
    PlaceSearch result;
    const Query query = ParseQuery(text);
    if (query.name.empty())
        return result;

    std::vector<const Entry*> sameName;
    if (const auto it = m_index->byName.find(query.name); it != m_index->byName.end())
        for (const std::size_t i : it->second)
            sameName.push_back(&m_index->entries[i]);
    std::stable_sort(sameName.begin(), sameName.end(), MorePopulous);
    for (const Entry* entry : sameName)
        if (MeetsQualifiers(*entry, query.qualifiers)) {
            result.match = entry->place;
            return result;
        }

    // The name exists, but not where the query says: offer it where it is.
    if (!sameName.empty()) {
        for (const Entry* entry : sameName)
            if (result.suggestions.size() < MaxSuggestions)
                result.suggestions.push_back(entry->place);
        return result;
    }

    const std::u32string wanted = CodePoints(query.name);
    const std::size_t allowed = MistakesAllowed(wanted.size());
    const std::string prefix = query.name + " ";
    std::vector<std::pair<std::size_t, const Entry*>> near;
    for (const Entry& entry : m_index->entries) {
        if (!MeetsQualifiers(entry, query.qualifiers))
            continue;
        std::size_t distance = EditDistance(wanted, entry.nameCodePoints, allowed);
        if (distance > allowed && entry.name.starts_with(prefix))
            distance = allowed + 1; // after every misspelling
        else if (distance > allowed)
            continue;
        near.emplace_back(distance, &entry);
    }
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : MorePopulous(a.second, b.second);
    });
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const auto& [distance, entry] : near) {
        if (result.suggestions.size() == MaxSuggestions)
            break;
        const City& p = entry->place;
        if (seen.emplace(p.name, p.region, p.country).second)
            result.suggestions.push_back(p);
    }
    return result;
}

std::vector<City> Gazetteer::Complete(std::string_view text, std::size_t limit) const {
    std::vector<City> result;
    const Query query = ParseQuery(text);
    if (query.name.empty() || limit == 0)
        return result;

    const auto& entries = m_index->entries;
    const auto first = std::lower_bound(
        m_index->inNameOrder.begin(), m_index->inNameOrder.end(), query.name,
        [&entries](std::size_t i, const std::string& name) { return entries[i].name < name; });
    std::vector<const Entry*> found;
    for (auto it = first;
         it != m_index->inNameOrder.end() && entries[*it].name.starts_with(query.name); ++it)
        if (StartsQualifiers(entries[*it], query.qualifiers))
            found.push_back(&entries[*it]);
    // Sorted by name first: the order of equals is the same on every run.
    std::stable_sort(found.begin(), found.end(), [&query](const Entry* a, const Entry* b) {
        const bool aWhole = a->name == query.name, bWhole = b->name == query.name;
        return aWhole != bWhole ? aWhole : MorePopulous(a, b);
    });
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const Entry* entry : found) {
        if (result.size() == limit)
            break;
        const City& p = entry->place;
        if (seen.emplace(p.name, p.region, p.country).second)
            result.push_back(p);
    }
    return result;
}

std::vector<std::string> DistinctDetails(const City& city) {
    std::vector<std::string> seen{FoldForSearch(city.name)};
    std::vector<std::string> details;
    for (const std::string* part : {&city.region, &city.country}) {
        std::string folded = FoldForSearch(*part);
        if (folded.empty() || std::find(seen.begin(), seen.end(), folded) != seen.end())
            continue;
        seen.push_back(std::move(folded));
        details.push_back(*part);
    }
    return details;
}

} // namespace almanix
