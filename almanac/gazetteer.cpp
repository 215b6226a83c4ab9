// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/gazetteer.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "almanac/messagecatalog.h"
#include "almanac/nearnames.h"
#include "almanac/placesindex.h"
#include "almanac/textfold.h"
#include "astro/place.h"

namespace almanix {
namespace {

constexpr const char* kCatalogueDomain = "geonames";

// A folded name without a leading French article: "la reunion" gives "reunion".
std::string WithoutArticle(std::string folded) {
    for (const std::string_view article : {"la ", "le ", "les ", "l "})
        if (folded.size() > article.size() && folded.starts_with(article))
            return folded.substr(article.size());
    return folded;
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

bool QualifierNames(const std::string& qualifier, std::string_view field) {
    return field == qualifier || (field.size() > qualifier.size() && field.starts_with(qualifier) &&
                                  field[qualifier.size()] == ' ');
}

// The section of `count` items of T at `offset`, if the bytes hold it.
template <typename T>
const T* Section(std::string_view bytes, std::size_t& offset, std::uint32_t count) {
    const std::size_t size = std::size_t{count} * sizeof(T);
    if (offset > bytes.size() || bytes.size() - offset < size)
        return nullptr;
    const T* items = reinterpret_cast<const T*>(bytes.data() + offset);
    offset += places::Aligned(size);
    return items;
}

// The languages gettext would try for LC_MESSAGES, as libgeonames's translations are chosen:
// none under the C locale, else those of LANGUAGE, else the locale's own.
std::vector<std::string> MessageLanguages() {
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)
        return {};
    std::string list;
    if (const char* language = std::getenv("LANGUAGE"); language && *language)
        list = language;
    else
        list = messages;
    std::vector<std::string> languages;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t colon = std::min(list.find(':', start), list.size());
        std::string tag = list.substr(start, colon - start);
        tag = tag.substr(0, std::min(tag.find('.'), tag.find('@')));
        if (!tag.empty()) {
            languages.push_back(tag);
            if (const std::size_t underscore = tag.find('_'); underscore != std::string::npos)
                languages.push_back(tag.substr(0, underscore));
        }
        start = colon + 1;
    }
    return languages;
}

} // namespace

struct Gazetteer::Index {
    enum class Shown { GeoNames, French, Catalogue };

    const places::Header* header = nullptr;
    const places::Country* countries = nullptr;
    const places::Region* regions = nullptr;
    const places::City* cities = nullptr;
    const places::NameEntry* nameEntries = nullptr;
    const char* texts = nullptr;
    Shown shown = Shown::GeoNames;
    // In another language than French or English: its catalogue, the names it gives, folded,
    // in name order, and the folded forms of the translated cities, regions and countries.
    std::unordered_map<std::string, std::string> catalogue;
    std::vector<std::pair<std::string, std::uint32_t>> otherNames;
    std::vector<std::string> cityFolded, regionFolded, countryFolded;

    std::string_view Text(std::uint32_t offset) const { return texts + offset; }

    bool Load(std::string_view bytes);
    void ChooseLanguage();

    std::string ShownName(const places::Names& names, std::uint32_t key) const {
        if (shown == Shown::French)
            return std::string(Text(names.french));
        if (shown == Shown::Catalogue)
            if (const auto it = catalogue.find(std::string(Text(key)));
                it != catalogue.end() && !it->second.empty())
                return it->second;
        return std::string(Text(names.geonames));
    }
    std::string_view ShownFolded(std::uint32_t c) const {
        const places::Names& n = cities[c].names;
        if (shown == Shown::Catalogue)
            return cityFolded[c];
        return Text(shown == Shown::French ? n.frenchFolded : n.geonamesFolded);
    }

    City MakeCity(std::uint32_t c) const {
        const places::City& city = cities[c];
        const places::Region& region = regions[city.region];
        const places::Country& country = countries[city.country];
        return {ShownName(city.names, city.key),
                ShownName(region.names, region.key),
                ShownName(country.names, country.code),
                std::string(Text(country.code)),
                city.latitudeNorth,
                city.longitudeEast,
                std::string(Text(city.timeZone)),
                city.population};
    }

    bool HasName(std::uint32_t c, const std::string& name) const {
        const places::Names& n = cities[c].names;
        return Text(n.geonamesFolded) == name || Text(n.frenchFolded) == name ||
               (shown == Shown::Catalogue && cityFolded[c] == name);
    }

    // The folded region and country names of a city in each language, and its country code.
    template <typename Test> bool AnyQualifierField(std::uint32_t c, Test test) const {
        const places::City& city = cities[c];
        const places::Names& r = regions[city.region].names;
        const places::Names& k = countries[city.country].names;
        for (const std::uint32_t field :
             {r.geonamesFolded, r.frenchFolded, k.geonamesFolded, k.frenchFolded})
            if (field != 0 && test(Text(field)))
                return true;
        if (shown == Shown::Catalogue && (test(std::string_view(regionFolded[city.region])) ||
                                          test(std::string_view(countryFolded[city.country]))))
            return true;
        return test(std::string_view(FoldForSearch(Text(countries[city.country].code))));
    }

    bool MeetsQualifiers(std::uint32_t c, const std::vector<std::string>& qualifiers) const {
        return std::all_of(qualifiers.begin(), qualifiers.end(), [&](const std::string& q) {
            return AnyQualifierField(c, [&q](std::string_view f) { return QualifierNames(q, f); });
        });
    }
    bool StartsQualifiers(std::uint32_t c, const std::vector<std::string>& qualifiers) const {
        return std::all_of(qualifiers.begin(), qualifiers.end(), [&](const std::string& q) {
            return AnyQualifierField(c, [&q](std::string_view f) { return f.starts_with(q); });
        });
    }

    bool MorePopulous(std::uint32_t a, std::uint32_t b) const {
        return cities[a].population > cities[b].population;
    }
    bool FrenchThenMorePopulous(std::uint32_t a, std::uint32_t b) const {
        return cities[a].french != cities[b].french ? cities[a].french != 0 : MorePopulous(a, b);
    }

    // The cities with a name that starts with `start` (whole: equal to it), in name order, each
    // once.
    std::vector<std::uint32_t> Named(const std::string& start, bool whole) const {
        std::vector<std::uint32_t> found;
        std::unordered_set<std::uint32_t> once;
        const auto matches = [&](std::string_view name) {
            return whole ? name == start : name.starts_with(start);
        };
        const places::NameEntry* end = nameEntries + header->nameCount;
        const places::NameEntry* it = std::lower_bound(
            nameEntries, end, start, [this](const places::NameEntry& e, const std::string& s) {
                return Text(e.folded) < std::string_view(s);
            });
        for (; it != end && matches(Text(it->folded)); ++it)
            if (once.insert(it->city).second)
                found.push_back(it->city);
        auto other = std::lower_bound(otherNames.begin(), otherNames.end(), start,
                                      [](const std::pair<std::string, std::uint32_t>& e,
                                         const std::string& s) { return e.first < s; });
        for (; other != otherNames.end() && matches(other->first); ++other)
            if (once.insert(other->second).second)
                found.push_back(other->second);
        return found;
    }
};

bool Gazetteer::Index::Load(std::string_view bytes) {
    if (bytes.size() < sizeof(places::Header))
        return false;
    header = reinterpret_cast<const places::Header*>(bytes.data());
    if (std::memcmp(header->magic, places::kMagic, sizeof places::kMagic) != 0 ||
        header->version != places::kLayoutVersion)
        return false;
    std::size_t offset = sizeof(places::Header);
    countries = Section<places::Country>(bytes, offset, header->countryCount);
    regions = Section<places::Region>(bytes, offset, header->regionCount);
    cities = Section<places::City>(bytes, offset, header->cityCount);
    nameEntries = Section<places::NameEntry>(bytes, offset, header->nameCount);
    const char* text = Section<char>(bytes, offset, header->textBytes);
    if (!countries || !regions || !cities || !nameEntries || !text || offset != bytes.size() ||
        header->textBytes == 0 || text[header->textBytes - 1] != '\0')
        return false;
    texts = text;
    // Every text within the block, every reference within its table, every position on the Earth:
    // nothing read later can leave the file, nor give a number that is not one.
    const std::uint32_t size = header->textBytes;
    const auto namesFit = [size](const places::Names& n) {
        return n.geonames < size && n.french < size && n.geonamesFolded < size &&
               n.frenchFolded < size;
    };
    for (std::uint32_t i = 0; i < header->countryCount; ++i)
        if (!namesFit(countries[i].names) || countries[i].code >= size)
            return false;
    for (std::uint32_t i = 0; i < header->regionCount; ++i)
        if (!namesFit(regions[i].names) || regions[i].key >= size ||
            regions[i].country >= header->countryCount)
            return false;
    for (std::uint32_t i = 0; i < header->cityCount; ++i) {
        const places::City& c = cities[i];
        if (!namesFit(c.names) || c.key >= size || c.timeZone >= size ||
            c.region >= header->regionCount || c.country >= header->countryCount ||
            !Place{c.latitudeNorth, c.longitudeEast}.onEarth())
            return false;
    }
    for (std::uint32_t i = 0; i < header->nameCount; ++i)
        if (nameEntries[i].folded >= size || nameEntries[i].city >= header->cityCount)
            return false;
    return header->catalogueFolder < size;
}

void Gazetteer::Index::ChooseLanguage() {
    for (const std::string& language : MessageLanguages()) {
        if (language == "fr" || language.starts_with("fr_")) {
            shown = Shown::French;
            return;
        }
        if (language == "en" || language.starts_with("en_"))
            return;
        catalogue = ReadMessageCatalog(std::string(Text(header->catalogueFolder)) + "/" + language +
                                       "/LC_MESSAGES/" + kCatalogueDomain + ".mo");
        if (!catalogue.empty())
            break;
    }
    if (catalogue.empty())
        return;
    shown = Shown::Catalogue;
    const auto folded = [this](const places::Names& names, std::uint32_t key, bool articleAside) {
        const std::string f = FoldForSearch(ShownName(names, key));
        return articleAside ? WithoutArticle(f) : f;
    };
    for (std::uint32_t i = 0; i < header->regionCount; ++i)
        regionFolded.push_back(folded(regions[i].names, regions[i].key, true));
    for (std::uint32_t i = 0; i < header->countryCount; ++i)
        countryFolded.push_back(folded(countries[i].names, countries[i].code, true));
    for (std::uint32_t i = 0; i < header->cityCount; ++i) {
        cityFolded.push_back(folded(cities[i].names, cities[i].key, false));
        const places::Names& n = cities[i].names;
        if (!cityFolded[i].empty() && cityFolded[i] != Text(n.geonamesFolded) &&
            cityFolded[i] != Text(n.frenchFolded))
            otherNames.emplace_back(cityFolded[i], i);
    }
    std::sort(otherNames.begin(), otherNames.end());
}

Gazetteer::Gazetteer(std::string_view indexBytes) {
    auto index = std::make_unique<Index>();
    if (index->Load(indexBytes)) {
        index->ChooseLanguage();
        m_index = std::move(index);
    }
}

Gazetteer::~Gazetteer() = default;

bool Gazetteer::loaded() const {
    return m_index != nullptr;
}

std::size_t Gazetteer::size() const {
    return m_index ? m_index->header->cityCount : 0;
}

PlaceSearch Gazetteer::Find(std::string_view text) const {
    PlaceSearch result;
    const Query query = ParseQuery(text);
    if (query.name.empty() || !m_index)
        return result;
    const Index& index = *m_index;

    std::vector<std::uint32_t> sameName = index.Named(query.name, true);
    std::sort(sameName.begin(), sameName.end());
    std::stable_sort(sameName.begin(), sameName.end(), [&index](std::uint32_t a, std::uint32_t b) {
        return index.FrenchThenMorePopulous(a, b);
    });
    for (const std::uint32_t c : sameName)
        if (index.MeetsQualifiers(c, query.qualifiers)) {
            result.match = index.MakeCity(c);
            return result;
        }

    // The name exists, but not where the query says: offer it where it is.
    if (!sameName.empty()) {
        for (const std::uint32_t c : sameName)
            if (result.suggestions.size() < MaxSuggestions)
                result.suggestions.push_back(index.MakeCity(c));
        return result;
    }

    // The names the query starts, as the completion offers them (French cities first, then
    // the most populous), then those within a few typing mistakes, nearest first.
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    const std::vector<std::size_t> near = NearNames(
        query.name, index.header->cityCount,
        [&index](std::size_t c) { return index.ShownFolded(static_cast<std::uint32_t>(c)); },
        MaxSuggestions,
        [&index](std::size_t a, std::size_t b, std::size_t rank) {
            const auto ca = static_cast<std::uint32_t>(a), cb = static_cast<std::uint32_t>(b);
            return rank == 0 ? index.FrenchThenMorePopulous(ca, cb) : index.MorePopulous(ca, cb);
        },
        [&](std::size_t candidate) {
            const auto c = static_cast<std::uint32_t>(candidate);
            if (!index.MeetsQualifiers(c, query.qualifiers))
                return false;
            const City p = index.MakeCity(c);
            return seen.emplace(p.name, p.region, p.country).second;
        });
    for (const std::size_t c : near)
        result.suggestions.push_back(index.MakeCity(static_cast<std::uint32_t>(c)));
    return result;
}

std::vector<City> Gazetteer::Complete(std::string_view text, std::size_t limit) const {
    std::vector<City> result;
    const Query query = ParseQuery(text);
    if (query.name.empty() || limit == 0 || !m_index)
        return result;
    const Index& index = *m_index;

    std::vector<std::uint32_t> found;
    for (const std::uint32_t c : index.Named(query.name, false))
        if (index.StartsQualifiers(c, query.qualifiers))
            found.push_back(c);
    // Sorted by name first: the order of equals is the same on every run.
    std::stable_sort(found.begin(), found.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (index.cities[a].french != index.cities[b].french)
            return index.cities[a].french != 0;
        const bool aWhole = index.HasName(a, query.name), bWhole = index.HasName(b, query.name);
        return aWhole != bWhole ? aWhole : index.MorePopulous(a, b);
    });
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const std::uint32_t c : found) {
        if (result.size() == limit)
            break;
        City p = index.MakeCity(c);
        if (seen.emplace(p.name, p.region, p.country).second)
            result.push_back(std::move(p));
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
