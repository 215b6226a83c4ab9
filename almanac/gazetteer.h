// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Places by name: the cities of 15 000 people or more of the GeoNames data (about 24 000),
// as Debian's libgeonames carries them, with region, country, position, time zone and
// population, read from the places index the build makes of them (almanac/placesindex.h).
// GeoNames data: CC BY 4.0, https://www.geonames.org/.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/nearnames.h"

namespace almanix {

struct City {
    std::string name;        // "Saint-Denis"
    std::string region;      // first-level division, "Réunion", "Île-de-France Region"
    std::string country;     // "France"
    std::string countryCode; // ISO 3166-1 alpha-2, "FR"
    double latitudeNorth;    // decimal degrees, positive north
    double longitudeEast;    // decimal degrees, positive EAST (the preferences count west)
    std::string timeZone;    // IANA name, "Europe/Paris"
    std::uint32_t population;
};

// The city's region and country that tell it apart, in that order: each unless its name is
// the city's or the other's, accents and case aside ("Paris", "Île-de-France Region", "France";
// "Singapore" alone).
std::vector<std::string> DistinctDetails(const City& city);

struct PlaceSearch {
    std::optional<City> match;     // the city of that name, if any
    std::vector<City> suggestions; // when there is none: up to five near ones, or none
};

// Names are shown as libgeonames would give them: translated into the language of the process's
// LC_MESSAGES where libgeonames has a translation (once the program has called setlocale),
// otherwise as GeoNames writes them, mostly in English. A city is found by that name, by its
// GeoNames name and by its French name, whatever the locale ("London" and "Londres"); a region or
// country likewise.
class Gazetteer {
public:
    static constexpr std::size_t MaxSuggestions = kMaxNearNames;

    // Works on the bytes of a places index, which must outlive it and stay as they are; reads
    // only what a lookup needs. Bytes that are no sound index (a city's position not finite or
    // beyond its range included) give an empty gazetteer.
    explicit Gazetteer(std::string_view indexBytes);
    ~Gazetteer();
    Gazetteer(const Gazetteer&) = delete;
    Gazetteer& operator=(const Gazetteer&) = delete;

    // Whether the bytes were a sound index.
    bool loaded() const;
    std::size_t size() const;

    // "Name" or "Name, region or country[, ...]". The name must match one of a city's whole
    // names, case, accents, hyphens and apostrophes aside ("saint etienne" finds
    // "Saint-Étienne"); among several, a city of France (metropolitan or overseas) wins, then
    // the most populous ("Valence" is in the Drôme, not in Spain). Each part after a comma must
    // name the city's region, country or country code (an article aside, "La Réunion" for
    // "Réunion"; the first words are enough, "Île-de-France" for "Île-de-France Region"). With no
    // match, the suggestions are the cities of that name elsewhere, or else the names that start
    // with the name ("besan" for Besançon; French cities, then the most populous first), then
    // those within a few typing mistakes, nearest and most populous first (the rule of
    // almanac/nearnames.h).
    PlaceSearch Find(std::string_view query) const;

    // The cities a name being typed may become, for completion: "Name[, region or country...]"
    // where the name starts one of a city's whole names ("orle" gives Orléans), case, accents,
    // hyphens and apostrophes aside, and each part after a comma starts the city's region, country
    // or country code. Cities of France first, then among them and among the others, cities of
    // exactly that name first, then the most populous; one per name, region and country; at
    // most `limit`.
    std::vector<City> Complete(std::string_view query, std::size_t limit) const;

private:
    struct Index;
    std::unique_ptr<const Index> m_index;
};

} // namespace almanix
