// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layout of the places index (places.idx): the cities of libgeonames, made at build time by
// almanac/gen/placesgen.cpp and mapped read-only by the gazetteer. All numbers are in the
// byte order of the machine that built it; texts are UTF-8, each ended by a NUL, in one block,
// and named by their offset in it. Folded texts are FoldForSearch's, regions and countries
// without a leading French article.

#include <cstddef>
#include <cstdint>

namespace almanix::places {

inline constexpr char kMagic[8] = {'A', 'L', 'M', 'X', 'P', 'L', 'C', '1'};
inline constexpr std::uint32_t kLayoutVersion = 1;
inline constexpr char kFileName[] = "places.idx";
// The largest index read (the cities of libgeonames take about 2.4 MB).
inline constexpr std::int64_t kMaxFileBytes = 64 * 1024 * 1024;

// A name as GeoNames writes it and in French, each with its folded form.
struct Names {
    std::uint32_t geonames, french;
    std::uint32_t geonamesFolded, frenchFolded;
};

struct Country {
    Names names;
    std::uint32_t code; // "FR"
};

struct Region {
    Names names;
    std::uint32_t key;     // the catalogue's key: country and division codes, "GB.ENG"
    std::uint32_t country; // index into the countries
};

struct City {
    Names names;
    std::uint32_t key; // the GeoNames id, the catalogue's key
    std::uint32_t region;
    std::uint32_t country;
    std::uint32_t timeZone;
    std::uint32_t population;
    std::uint32_t french; // 1 in France, metropolitan or overseas
    double latitudeNorth;
    double longitudeEast;
};

// Every folded name of a city, once, in byte order of the folded text, then city order.
struct NameEntry {
    std::uint32_t folded;
    std::uint32_t city;
};

struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t countryCount, regionCount, cityCount, nameCount;
    std::uint32_t textBytes;
    std::uint32_t catalogueFolder; // where libgeonames's translations live, for other languages
    std::uint32_t reserved;
    // The sections follow in this order: countries, regions, cities, names, texts, each padded
    // with zeros to a multiple of kSectionAlignment bytes.
};

inline constexpr std::size_t kSectionAlignment = 8;

constexpr std::size_t Aligned(std::size_t bytes) {
    return (bytes + kSectionAlignment - 1) / kSectionAlignment * kSectionAlignment;
}

static_assert(sizeof(Header) % kSectionAlignment == 0);

} // namespace almanix::places
