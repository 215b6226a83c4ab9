// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The French words of the sky that the day sheet writes, in its window and on the terminal
// alike (UTF-8); each front end sets them in its own punctuation.

#include <string>
#include <string_view>

#include "almanac/daychart.h"
#include "astro/place.h"
#include "astro/twilight.h"
#include "lunar/eclipses.h"

namespace almanix {

// The sun's rise, highest point and set, and the moon's beside its name.
inline constexpr std::string_view RiseWord = "Lever";
inline constexpr std::string_view HighestWord = "Maxi";
inline constexpr std::string_view SetWord = "Coucher";

inline constexpr std::string_view NoonAltitudeWord = "Hauteur au Maxi";
inline constexpr std::string_view DayLengthWord = "Durée du jour";
// Said when the sun crosses the horizon neither way in the day (polar day or night).
inline constexpr std::string_view SunMissesHorizonText =
    "le soleil ne franchit pas l'horizon ce jour-là";

// The moon's events where the moon is not named around them already.
inline constexpr std::string_view MoonriseWord = "Lever de la lune";
inline constexpr std::string_view MoonsetWord = "Coucher de la lune";
// Under the moon's heading, and in full.
inline constexpr std::string_view MoonTransitWord = "Passage au méridien";
inline constexpr std::string_view MoonTransitFullWord = "Passage de la lune au méridien";

// The sun's centre from -4 to +6 degrees, and from -6 to -4, morning and evening.
inline constexpr std::string_view GoldenHourWord = "Heure dorée";
inline constexpr std::string_view BlueHourWord = "Heure bleue";
// Before the start of a stretch begun the day before (DaySpan::startsDayBefore).
inline constexpr std::string_view DayBeforeWord = "depuis la veille";

inline constexpr std::string_view NextPhasesWord = "Prochaines phases";
inline constexpr std::string_view SeasonsWord = "Saisons";

inline constexpr std::string_view NextSolarEclipseHereWord =
    "Prochaine éclipse de soleil visible ici";
inline constexpr std::string_view NextLunarEclipseWord = "Prochaine éclipse de lune";
inline constexpr std::string_view BelowHorizonWord = "sous l'horizon";
inline constexpr std::string_view SunCoveredWord = "du disque couvert";
inline constexpr std::string_view AltitudeWord = "hauteur";
inline constexpr std::string_view LunarEclipseVisibleText = "visible ici";
inline constexpr std::string_view LunarEclipsePartlyVisibleText = "partiellement visible ici";
inline constexpr std::string_view LunarEclipseHiddenText = "invisible ici";
// How much of an eclipse of the moon the place sees: "visible ici", "partiellement visible ici
// (100 min)", "invisible ici".
std::string LunarEclipseSeenText(const LunarEclipseSeen& seen);

// "partielle", "annulaire", "totale", "hybride".
std::string_view SolarEclipseKindWord(SolarEclipseKind kind);
// "pénombrale", "partielle", "totale".
std::string_view LunarEclipseKindWord(LunarEclipseKind kind);
// "Éclipse totale de soleil", "Éclipse partielle de lune".
std::string SolarEclipseTitle(SolarEclipseKind kind);
std::string LunarEclipseTitle(LunarEclipseKind kind);
// The moments of a local eclipse of the sun: "Début", "Début de la totalité" (or "de
// l'annularité"), "Maximum", "Fin de la totalité" (or "de l'annularité"), "Fin".
enum class EclipseMoment : unsigned char { Begin, CentralBegin, Peak, CentralEnd, End };
std::string_view EclipseMomentWord(EclipseMoment moment, SolarEclipseKind kind);

// "civil", "nautique", "astronomique".
std::string_view TwilightKindWord(TwilightKind kind);
// "Aube civile", "Aube nautique", "Aube astronomique".
std::string_view DawnWord(TwilightKind kind);
// "Crépuscule civil", "Crépuscule nautique", "Crépuscule astronomique".
std::string_view DuskWord(TwilightKind kind);

// The light of the sky: "Nuit", "Crépuscule astronomique", "Crépuscule nautique", "Crépuscule
// civil", "Jour".
std::string_view SkyLightWord(SkyLight light);

// SeasonsWord with the year, "Saisons 2024", and south of the equator "Saisons 2024
// (hémisphère sud)": the seasons are named as they are there.
std::string SeasonsHeading(int year, Hemisphere hemisphere);

} // namespace almanix
