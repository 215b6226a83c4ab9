// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/gazetteer.h"

#include <geonames.h>
#include <libintl.h>
#include <locale.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "almanac/messagecatalog.h"
#include "almanac/regions.h"
#include "almanac/textfold.h"
#include "almanac/utf8.h"

namespace almanix {
namespace {

struct Entry {
    City place;
    bool french;                         // in France, metropolitan or overseas
    std::string name;                    // folded, as shown
    std::vector<std::string> names;      // folded, each once: as shown, in GeoNames, in French
    std::u32string nameCodePoints;       // folded as shown, for the edit distance
    std::vector<std::string> qualifiers; // folded, article aside: region and country in each
                                         // of those forms, country code
};

std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

struct PlaceNames {
    std::string city, region, country;
};

PlaceNames NamesAsTheLibraryGives(GeonamesCity* city) {
    return {Text(geonames_city_get_name(city)), Text(geonames_city_get_state(city)),
            Text(geonames_city_get_country(city))};
}

// libgeonames translates each name through gettext in the language of the calling thread's
// LC_MESSAGES; under the C locale, set here on this thread alone, gettext translates nothing
// and the names come as GeoNames writes them.
class UntranslatedOnThisThread {
public:
    UntranslatedOnThisThread()
        : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))),
          previous_(c_ ? uselocale(c_) : static_cast<locale_t>(nullptr)) {}
    ~UntranslatedOnThisThread() {
        if (c_) {
            uselocale(previous_);
            freelocale(c_);
        }
    }
    UntranslatedOnThisThread(const UntranslatedOnThisThread&) = delete;
    UntranslatedOnThisThread& operator=(const UntranslatedOnThisThread&) = delete;

private:
    locale_t c_;
    locale_t previous_;
};

// libgeonames's French catalogue, read as a file: a French name whatever the process's locale,
// without touching the environment or the locale of the other threads.
constexpr const char* kCatalogueDomain = "geonames";

using Catalogue = std::unordered_map<std::string, std::string>;

Catalogue FrenchCatalogue() {
    const char* folder = bindtextdomain(kCatalogueDomain, nullptr); // asks, changes nothing
    if (!folder)
        return {};
    return ReadMessageCatalog(std::string(folder) + "/fr/LC_MESSAGES/" + kCatalogueDomain + ".mo");
}

// The catalogue translates a city by its GeoNames id, a region by its country and division
// codes ("GB.ENG") and a country by its code. The library's cities are GVariant tuples that
// give them: (id, name, division code, division, country code, country, time zone,
// population, latitude, longitude).
PlaceNames FrenchNames(GeonamesCity* city, const PlaceNames& geonames, const Catalogue& french) {
    PlaceNames names = geonames;
    if (french.empty() || !g_variant_is_of_type(city, G_VARIANT_TYPE("(sssssssudd)")))
        return names;
    const gchar* id = nullptr;
    const gchar* division = nullptr;
    const gchar* country = nullptr;
    g_variant_get_child(city, 0, "&s", &id);
    g_variant_get_child(city, 2, "&s", &division);
    g_variant_get_child(city, 4, "&s", &country);
    const auto translate = [&french](const std::string& key, std::string& name) {
        if (const auto it = french.find(key); it != french.end() && !it->second.empty())
            name = it->second;
    };
    translate(id, names.city);
    translate(std::string(country) + "." + division, names.region);
    translate(country, names.country);
    return names;
}

void AddOnce(std::vector<std::string>& list, std::string folded) {
    if (!folded.empty() && std::find(list.begin(), list.end(), folded) == list.end())
        list.push_back(std::move(folded));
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

bool FrenchThenMorePopulous(const Entry* a, const Entry* b) {
    return a->french != b->french ? a->french : MorePopulous(a, b);
}

bool HasName(const Entry& entry, const std::string& name) {
    return std::find(entry.names.begin(), entry.names.end(), name) != entry.names.end();
}

} // namespace

struct Gazetteer::Index {
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::vector<std::size_t>> byName; // every folded name
    // Every folded name with its entry, in name order, for prefixes.
    std::vector<std::pair<std::string, std::size_t>> inNameOrder;
};

Gazetteer::Gazetteer() {
    auto index = std::make_unique<Index>();
    const Catalogue french = FrenchCatalogue();
    const gint count = geonames_get_n_cities();
    index->entries.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (gint i = 0; i < count; ++i) {
        GeonamesCity* city = geonames_get_city(i);
        if (!city)
            continue;
        const PlaceNames shown = NamesAsTheLibraryGives(city);
        const PlaceNames geonames = [city] {
            const UntranslatedOnThisThread untranslated;
            return NamesAsTheLibraryGives(city);
        }();
        const PlaceNames inFrench = FrenchNames(city, geonames, french);
        Entry entry;
        entry.place = {shown.city,
                       shown.region,
                       shown.country,
                       Text(geonames_city_get_country_code(city)),
                       geonames_city_get_latitude(city),
                       geonames_city_get_longitude(city),
                       Text(geonames_city_get_timezone(city)),
                       geonames_city_get_population(city)};
        geonames_city_free(city);
        entry.french = IsFrenchCountryCode(entry.place.countryCode);
        entry.name = FoldForSearch(entry.place.name);
        entry.nameCodePoints = CodePoints(entry.name);
        for (const PlaceNames* names : {&shown, &geonames, &inFrench}) {
            AddOnce(entry.names, FoldForSearch(names->city));
            for (const std::string* field : {&names->region, &names->country})
                AddOnce(entry.qualifiers, WithoutArticle(FoldForSearch(*field)));
        }
        AddOnce(entry.qualifiers, WithoutArticle(FoldForSearch(entry.place.countryCode)));
        for (const std::string& name : entry.names) {
            index->byName[name].push_back(index->entries.size());
            index->inNameOrder.emplace_back(name, index->entries.size());
        }
        index->entries.push_back(std::move(entry));
    }
    std::sort(index->inNameOrder.begin(), index->inNameOrder.end());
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
    std::stable_sort(sameName.begin(), sameName.end(), FrenchThenMorePopulous);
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

    const auto& names = m_index->inNameOrder;
    const auto first = std::lower_bound(names.begin(), names.end(), query.name,
                                        [](const std::pair<std::string, std::size_t>& named,
                                           const std::string& name) { return named.first < name; });
    std::vector<const Entry*> found;
    std::unordered_set<const Entry*> foundOnce; // an entry may start with several of its names
    for (auto it = first; it != names.end() && it->first.starts_with(query.name); ++it) {
        const Entry* entry = &m_index->entries[it->second];
        if (StartsQualifiers(*entry, query.qualifiers) && foundOnce.insert(entry).second)
            found.push_back(entry);
    }
    // Sorted by name first: the order of equals is the same on every run.
    std::stable_sort(found.begin(), found.end(), [&query](const Entry* a, const Entry* b) {
        if (a->french != b->french)
            return a->french;
        const bool aWhole = HasName(*a, query.name), bWhole = HasName(*b, query.name);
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
