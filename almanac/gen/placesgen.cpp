// SPDX-License-Identifier: GPL-3.0-or-later
// Reads every city of libgeonames once, with its French name from libgeonames's French
// catalogue, adds the overseas towns of the supplement (resources/places/overseas_towns.tsv)
// that libgeonames lacks, and writes the places index (almanac/placesindex.h) that the gazetteer
// maps at run time.
//
//   almanix_placesgen <overseas towns> <output file>

#include <geonames.h>
#include <libintl.h>
#include <locale.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "almanac/messagecatalog.h"
#include "almanac/placesindex.h"
#include "almanac/regions.h"
#include "almanac/textfold.h"

namespace {

using namespace almanix;

constexpr const char* kDomain = "geonames";

class Texts {
public:
    Texts() { m_bytes.push_back('\0'); } // offset 0: the empty text

    std::uint32_t Add(const std::string& text) {
        if (text.empty())
            return 0;
        const auto [it, added] = m_offsets.try_emplace(text, static_cast<std::uint32_t>(0));
        if (added) {
            it->second = static_cast<std::uint32_t>(m_bytes.size());
            m_bytes.insert(m_bytes.end(), text.begin(), text.end());
            m_bytes.push_back('\0');
        }
        return it->second;
    }
    const std::vector<char>& Bytes() const { return m_bytes; }

private:
    std::vector<char> m_bytes;
    std::unordered_map<std::string, std::uint32_t> m_offsets;
};

std::string WithoutArticle(std::string folded) {
    for (const std::string_view article : {"la ", "le ", "les ", "l "})
        if (folded.size() > article.size() && folded.starts_with(article))
            return folded.substr(article.size());
    return folded;
}

std::string Child(GVariant* city, gsize index) {
    const gchar* text = nullptr;
    g_variant_get_child(city, index, "&s", &text);
    return text ? text : "";
}

std::string Translated(const std::unordered_map<std::string, std::string>& french,
                       const std::string& key, const std::string& fallback) {
    const auto it = french.find(key);
    return it != french.end() && !it->second.empty() ? it->second : fallback;
}

places::Names MakeNames(Texts& texts, const std::string& geonames, const std::string& french,
                        bool articleAside) {
    const auto fold = [articleAside](const std::string& name) {
        const std::string folded = FoldForSearch(name);
        return articleAside ? WithoutArticle(folded) : folded;
    };
    return {texts.Add(geonames), texts.Add(french), texts.Add(fold(geonames)),
            texts.Add(fold(french))};
}

// The section, then zeros up to the next multiple of eight bytes.
template <typename T> void Write(std::ofstream& out, const std::vector<T>& items) {
    const std::size_t bytes = items.size() * sizeof(T);
    out.write(reinterpret_cast<const char*>(items.data()), static_cast<std::streamsize>(bytes));
    const char zeros[places::kSectionAlignment] = {};
    out.write(zeros, static_cast<std::streamsize>(places::Aligned(bytes) - bytes));
}

// A town of the supplement, as its columns give it.
struct SupplementTown {
    std::string id, name, french, code, country, countryFrench, zone;
    double latitude = 0, longitude = 0;
    std::uint32_t population = 0;
};

// The towns of the supplement, or nothing with a message when a row is malformed.
std::optional<std::vector<SupplementTown>> ReadSupplement(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "placesgen: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::vector<SupplementTown> towns;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');)
            f.push_back(field);
        SupplementTown town;
        bool ok = f.size() == 10;
        if (ok) {
            town = {f[0], f[1], f[2], f[3], f[4], f[5], f[8]};
            char* end = nullptr;
            town.latitude = std::strtod(f[6].c_str(), &end);
            ok = *end == '\0' && town.latitude >= -90 && town.latitude <= 90;
            town.longitude = std::strtod(f[7].c_str(), &end);
            ok = ok && *end == '\0' && town.longitude >= -180 && town.longitude <= 180;
            const unsigned long population = std::strtoul(f[9].c_str(), &end, 10);
            ok = ok && *end == '\0' && !f[9].empty() && population <= UINT32_MAX;
            town.population = static_cast<std::uint32_t>(population);
            ok = ok && !town.name.empty() && town.code.size() == 2 && !town.zone.empty() &&
                 !town.country.empty();
        }
        if (!ok) {
            std::fprintf(stderr,
                         "%s:%d: expected id, name, French name, country code, country, "
                         "its French name, latitude, longitude, time zone, population\n",
                         path.c_str(), number);
            return std::nullopt;
        }
        towns.push_back(town);
    }
    return towns;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <overseas towns> <places index>\n", argv[0]);
        return 2;
    }
    const auto supplement = ReadSupplement(argv[1]);
    if (!supplement)
        return 1;
    // The names as GeoNames writes them: libgeonames translates nothing under the C locale.
    setlocale(LC_ALL, "C");
    const char* folder = bindtextdomain(kDomain, nullptr);
    const std::string catalogueFolder = folder ? folder : "";
    const auto french = ReadMessageCatalog(catalogueFolder + "/fr/LC_MESSAGES/" + kDomain + ".mo");
    if (french.empty())
        std::fprintf(stderr,
                     "placesgen: no French catalogue of libgeonames; GeoNames names only\n");

    Texts texts;
    std::vector<places::Country> countries;
    std::vector<places::Region> regions;
    std::vector<places::City> cities;
    std::map<std::string, std::uint32_t> countryOf, regionOf;

    const gint count = geonames_get_n_cities();
    for (gint i = 0; i < count; ++i) {
        GeonamesCity* city = geonames_get_city(i);
        if (!city)
            continue;
        if (!g_variant_is_of_type(city, G_VARIANT_TYPE("(sssssssudd)"))) {
            std::fprintf(stderr, "placesgen: libgeonames's cities are not of the known form\n");
            return 1;
        }
        // (id, name, division code, division, country code, country, time zone, population,
        // latitude, longitude)
        const std::string id = Child(city, 0), name = Child(city, 1), division = Child(city, 2),
                          divisionName = Child(city, 3), code = Child(city, 4),
                          countryName = Child(city, 5), zone = Child(city, 6);
        guint32 population = 0;
        double latitude = 0, longitude = 0;
        g_variant_get_child(city, 7, "u", &population);
        g_variant_get_child(city, 8, "d", &latitude);
        g_variant_get_child(city, 9, "d", &longitude);
        geonames_city_free(city);

        auto [country, newCountry] =
            countryOf.try_emplace(code, static_cast<std::uint32_t>(countries.size()));
        if (newCountry)
            countries.push_back(
                {MakeNames(texts, countryName, Translated(french, code, countryName), true),
                 texts.Add(code)});
        const std::string regionKey = code + "." + division;
        auto [region, newRegion] =
            regionOf.try_emplace(regionKey, static_cast<std::uint32_t>(regions.size()));
        if (newRegion)
            regions.push_back(
                {MakeNames(texts, divisionName, Translated(french, regionKey, divisionName), true),
                 texts.Add(regionKey), country->second});

        places::City entry{};
        entry.names = MakeNames(texts, name, Translated(french, id, name), false);
        entry.key = texts.Add(id);
        entry.region = region->second;
        entry.country = country->second;
        entry.timeZone = texts.Add(zone);
        entry.population = population;
        entry.french = IsFrenchCountryCode(code) ? 1 : 0;
        entry.latitudeNorth = latitude;
        entry.longitudeEast = longitude;
        cities.push_back(entry);
    }
    if (cities.empty()) {
        std::fprintf(stderr, "placesgen: libgeonames gave no city\n");
        return 1;
    }

    // The supplement's towns that libgeonames lacks, known by GeoNames id or else by name and
    // country.
    std::set<std::string> knownIds;
    std::set<std::pair<std::string, std::uint32_t>> knownNames;
    for (const places::City& city : cities) {
        knownIds.insert(std::string(texts.Bytes().data() + city.key));
        knownNames.emplace(std::string(texts.Bytes().data() + city.names.geonamesFolded),
                           city.country);
    }
    for (const SupplementTown& town : *supplement) {
        auto [country, newCountry] =
            countryOf.try_emplace(town.code, static_cast<std::uint32_t>(countries.size()));
        if (newCountry)
            countries.push_back(
                {MakeNames(texts, town.country,
                           town.countryFrench.empty() ? town.country : town.countryFrench, true),
                 texts.Add(town.code)});
        if (!town.id.empty() ? knownIds.contains(town.id)
                             : knownNames.contains({FoldForSearch(town.name), country->second}))
            continue;
        auto [region, newRegion] =
            regionOf.try_emplace(town.code + ".", static_cast<std::uint32_t>(regions.size()));
        if (newRegion)
            regions.push_back(
                {MakeNames(texts, "", "", true), texts.Add(town.code + "."), country->second});
        places::City entry{};
        entry.names =
            MakeNames(texts, town.name, town.french.empty() ? town.name : town.french, false);
        entry.key = texts.Add(town.id);
        entry.region = region->second;
        entry.country = country->second;
        entry.timeZone = texts.Add(town.zone);
        entry.population = town.population;
        entry.french = IsFrenchCountryCode(town.code) ? 1 : 0;
        entry.latitudeNorth = town.latitude;
        entry.longitudeEast = town.longitude;
        cities.push_back(entry);
    }

    const auto textAt = [&texts](std::uint32_t offset) {
        return std::string_view(texts.Bytes().data() + offset);
    };
    std::vector<places::NameEntry> names;
    for (std::uint32_t c = 0; c < cities.size(); ++c) {
        const places::Names& n = cities[c].names;
        if (n.geonamesFolded != 0)
            names.push_back({n.geonamesFolded, c});
        if (n.frenchFolded != 0 && n.frenchFolded != n.geonamesFolded)
            names.push_back({n.frenchFolded, c});
    }
    std::sort(names.begin(), names.end(),
              [&](const places::NameEntry& a, const places::NameEntry& b) {
                  const std::string_view x = textAt(a.folded), y = textAt(b.folded);
                  return x != y ? x < y : a.city < b.city;
              });

    places::Header header{};
    std::memcpy(header.magic, places::kMagic, sizeof header.magic);
    header.version = places::kLayoutVersion;
    header.catalogueFolder = texts.Add(catalogueFolder);
    header.countryCount = static_cast<std::uint32_t>(countries.size());
    header.regionCount = static_cast<std::uint32_t>(regions.size());
    header.cityCount = static_cast<std::uint32_t>(cities.size());
    header.nameCount = static_cast<std::uint32_t>(names.size());
    header.textBytes = static_cast<std::uint32_t>(texts.Bytes().size());

    const std::string path = argv[2];
    const std::string partial = path + ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    Write(out, countries);
    Write(out, regions);
    Write(out, cities);
    Write(out, names);
    Write(out, texts.Bytes());
    out.close();
    if (!out || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "placesgen: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
