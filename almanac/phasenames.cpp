// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/phasenames.h"

namespace almanix {

std::string_view MoonPhaseName(TPhaseOctant octant) {
    switch (octant) {
    case poNewMoon:
        return "Nouvelle lune";
    case poWaxingCrescent:
        return "Croissant Montant";
    case poFirstQuarter:
        return "Premier quartier";
    case poWaxingGibbous:
        return "Gibeuse Montante";
    case poFullMoon:
        return "Pleine lune";
    case poWaningGibbous:
        return "Gibbeuse Déclinante";
    case poLastQuarter:
        return "Dernier quartier";
    case poWaningCrescent:
        return "Croissant déclinant";
    }
    return {};
}

std::string_view PrincipalPhaseName(PrincipalPhase phase) {
    // New moon, first quarter, full moon and last quarter are the even octants.
    return MoonPhaseName(static_cast<TPhaseOctant>(2 * static_cast<int>(phase)));
}

std::string_view CalendarPhaseName(PrincipalPhase phase) {
    return PrincipalPhaseName(phase);
}

} // namespace almanix
