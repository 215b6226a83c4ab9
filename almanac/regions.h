// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts of France whose public holidays differ: metropolitan France, Alsace-Moselle
// (local law), the five overseas departments (abolition of slavery) and the inhabited overseas
// collectivities (their own labour codes or the abolition of slavery).

#include <optional>
#include <span>
#include <string_view>

namespace almanix {

enum class Region {
    Metropole,
    AlsaceMoselle,
    Guadeloupe,
    Martinique,
    Guyane,
    LaReunion,
    Mayotte,
    NouvelleCaledonie,
    PolynesieFrancaise,
    SaintPierreEtMiquelon,
    WallisEtFutuna,
    SaintBarthelemy,
    SaintMartin
};

inline constexpr Region DefaultRegion = Region::Metropole;

// Every region, in the order above.
std::span<const Region> AllRegions();

// The identifier used on the command line and in the settings file: "metropole",
// "alsace-moselle", "guadeloupe", "martinique", "guyane", "la-reunion", "mayotte",
// "nouvelle-caledonie", "polynesie-francaise", "saint-pierre-et-miquelon", "wallis-et-futuna",
// "saint-barthelemy", "saint-martin".
std::string_view RegionId(Region region);

// The French name: "Métropole", "Alsace-Moselle", "Guadeloupe", "Martinique", "Guyane",
// "La Réunion", "Mayotte", "Nouvelle-Calédonie", "Polynésie française",
// "Saint-Pierre-et-Miquelon", "Wallis-et-Futuna", "Saint-Barthélemy", "Saint-Martin".
std::string_view RegionName(Region region);

// The region whose identifier or French name `text` spells, case, accents, spaces and hyphens
// aside ("la-reunion", "La Réunion", " LA REUNION "); nothing for any other text.
std::optional<Region> ParseRegion(std::string_view text);

// The region of a place by its ISO 3166-1 alpha-2 country code, which gives each overseas
// department and collectivity a code of its own: "GP", "MQ", "GF", "RE", "YT", "NC", "PF", "PM",
// "WF", "BL", "MF" their region, "FR" Métropole (Alsace-Moselle is not told apart); nothing for
// any other code.
std::optional<Region> RegionOfCountryCode(std::string_view code);

// Whether a place of that country code is French: metropolitan France, the regions above and
// the uninhabited Terres australes et antarctiques ("TF").
bool IsFrenchCountryCode(std::string_view code);

// The region once a city of that country code is chosen, `current` being the region until then:
// an overseas city's region whatever came before; for a city of metropolitan France, Alsace-
// Moselle if it was so (it is not told apart by code), else Métropole; Métropole for a city
// abroad.
Region RegionForCity(std::string_view countryCode, Region current);

} // namespace almanix
