// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/skywords.h"

#include <array>

namespace almanix {
namespace {

// By TwilightKind.
constexpr std::array<std::string_view, 3> kKinds = {"civil", "nautique", "astronomique"};
constexpr std::array<std::string_view, 3> kDawns = {"Aube civile", "Aube nautique",
                                                    "Aube astronomique"};
constexpr std::array<std::string_view, 3> kDusks = {"Crépuscule civil", "Crépuscule nautique",
                                                    "Crépuscule astronomique"};

// By SolarEclipseKind and LunarEclipseKind.
constexpr std::array<std::string_view, 4> kSolarKinds = {"partielle", "annulaire", "totale",
                                                         "hybride"};
constexpr std::array<std::string_view, 3> kLunarKinds = {"pénombrale", "partielle", "totale"};

} // namespace

std::string_view SolarEclipseKindWord(SolarEclipseKind kind) {
    return kSolarKinds.at(static_cast<std::size_t>(kind));
}

std::string_view LunarEclipseKindWord(LunarEclipseKind kind) {
    return kLunarKinds.at(static_cast<std::size_t>(kind));
}

std::string SolarEclipseTitle(SolarEclipseKind kind) {
    return "Éclipse " + std::string(SolarEclipseKindWord(kind)) + " de soleil";
}

std::string LunarEclipseTitle(LunarEclipseKind kind) {
    return "Éclipse " + std::string(LunarEclipseKindWord(kind)) + " de lune";
}

std::string LunarEclipseSeenText(const LunarEclipseSeen& seen) {
    switch (seen.visibility) {
    case LunarEclipseVisibility::Visible:
        return std::string(LunarEclipseVisibleText);
    case LunarEclipseVisibility::Partly:
        return std::string(LunarEclipsePartlyVisibleText) + " (" +
               std::to_string(seen.minutesVisible) + " min)";
    case LunarEclipseVisibility::Invisible:
        break;
    }
    return std::string(LunarEclipseHiddenText);
}

std::string_view EclipseMomentWord(EclipseMoment moment, SolarEclipseKind kind) {
    const bool total = kind == SolarEclipseKind::Total;
    switch (moment) {
    case EclipseMoment::Begin:
        return "Début";
    case EclipseMoment::CentralBegin:
        return total ? "Début de la totalité" : "Début de l'annularité";
    case EclipseMoment::Peak:
        return "Maximum";
    case EclipseMoment::CentralEnd:
        return total ? "Fin de la totalité" : "Fin de l'annularité";
    case EclipseMoment::End:
        break;
    }
    return "Fin";
}

std::string_view TwilightKindWord(TwilightKind kind) {
    return kKinds.at(IndexOf(kind));
}

std::string_view DawnWord(TwilightKind kind) {
    return kDawns.at(IndexOf(kind));
}

std::string_view DuskWord(TwilightKind kind) {
    return kDusks.at(IndexOf(kind));
}

std::string_view SkyLightWord(SkyLight light) {
    switch (light) {
    case SkyLight::Night:
        return "Nuit";
    case SkyLight::Astronomical:
        return DuskWord(TwilightKind::Astronomical);
    case SkyLight::Nautical:
        return DuskWord(TwilightKind::Nautical);
    case SkyLight::Civil:
        return DuskWord(TwilightKind::Civil);
    case SkyLight::Day:
        break;
    }
    return "Jour";
}

std::string SeasonsHeading(int year, Hemisphere hemisphere) {
    std::string heading = std::string(SeasonsWord) + ' ' + std::to_string(year);
    if (hemisphere == Hemisphere::Southern)
        heading += " (hémisphère sud)";
    return heading;
}

} // namespace almanix
