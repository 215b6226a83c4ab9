#include "almanac/phasenames.h"

namespace almanix {

std::string_view MoonPhaseName(TPhaseOctant octant) {
    switch (octant) {
    case poNewMoon:
        return "Nouvelle Lune";
    case poWaxingCrescent:
        return "Croissant Montant";
    case poFirstQuarter:
        return "1er Quartier";
    case poWaxingGibbous:
        return "Gibeuse Montante";
    case poFullMoon:
        return "Pleine Lune";
    case poWaningGibbous:
        return "Gibbeuse Déclinante";
    case poLastQuarter:
        return "Dernier Quartier";
    case poWaningCrescent:
        return "Croissant déclinant";
    }
    return {};
}

std::string_view PrincipalPhaseName(TPrincipalPhase phase) {
    // New moon, first quarter, full moon and last quarter are the even octants.
    return MoonPhaseName(static_cast<TPhaseOctant>(2 * static_cast<int>(phase)));
}

} // namespace almanix
