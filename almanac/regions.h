// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts of France whose public holidays differ: metropolitan France, Alsace-Moselle
// (local law) and the five overseas departments (abolition of slavery).

#include <optional>
#include <span>
#include <string_view>

namespace almanix {

enum class Region { Metropole, AlsaceMoselle, Guadeloupe, Martinique, Guyane, LaReunion, Mayotte };

inline constexpr Region DefaultRegion = Region::Metropole;

// Every region, in the order above.
std::span<const Region> AllRegions();

// The identifier used on the command line and in the settings file: "metropole",
// "alsace-moselle", "guadeloupe", "martinique", "guyane", "la-reunion", "mayotte".
std::string_view RegionId(Region region);

// The French name: "Métropole", "Alsace-Moselle", "Guadeloupe", "Martinique", "Guyane",
// "La Réunion", "Mayotte".
std::string_view RegionName(Region region);

// The region whose identifier or French name `text` spells, case, accents, spaces and hyphens
// aside ("la-reunion", "La Réunion", " LA REUNION "); nothing for any other text.
std::optional<Region> ParseRegion(std::string_view text);

// The region of a place by its ISO 3166-1 alpha-2 country code, which gives each overseas
// department a code of its own: "GP", "MQ", "GF", "RE", "YT" their department, "FR" Métropole
// (Alsace-Moselle is not told apart); nothing for any other code.
std::optional<Region> RegionOfCountryCode(std::string_view code);

// Whether a place of that country code is French: metropolitan France, the overseas departments
// above and the overseas collectivities and territories, which have codes of their own too
// ("PM", "BL", "MF", "NC", "PF", "WF", "TF").
bool IsFrenchCountryCode(std::string_view code);

} // namespace almanix
