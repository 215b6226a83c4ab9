// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar/moonphases.h"

#include <cmath>

#include "astro/deltat.h"
#include "astro/search.h"
#include "astro/solar.h"
#include "lunar/lunarposition.h"
#include "lunar/moonphase.h"

namespace almanix {
namespace {

// Mean rate of the elongation, degrees per day, and a quarter of the mean synodic month.
constexpr Extended kElongationRate = 360 / SynodicMonth;
constexpr Extended kQuarterMonth = SynodicMonth / 4;
// The last correction of a search is below half a second (days).
constexpr Extended kTolerance = 0.5L / 86400;

Extended ElongationTT(TDateTime tt) {
    TCelestialPosition sun;
    TCelestialPosition moon;
    SolarPosition(sun, tt);
    LunarPosition(moon, tt);
    return MoonElongation(sun, moon);
}

// The UT instant of phase near the UT instant guess.
PhaseInstant SolvePhase(PrincipalPhase phase, Extended guess) {
    const TDateTime tt = SolveAngle(ElongationTT, 90.0L * static_cast<int>(phase),
                                    UniversalToDynamical(static_cast<TDateTime>(guess)),
                                    kElongationRate, kTolerance);
    return {phase, DynamicalToUniversal(tt)};
}

PrincipalPhase Following(PrincipalPhase phase) {
    return static_cast<PrincipalPhase>((static_cast<int>(phase) + 1) % 4);
}

} // namespace

Extended MoonElongationAt(TDateTime instant) {
    return ElongationTT(UniversalToDynamical(instant));
}

PhaseInstant NextPrincipalPhase(UtInstant at) {
    const TDateTime after = at.ToTDateTime();
    const Extended e = MoonElongationAt(after);
    auto phase = static_cast<PrincipalPhase>(static_cast<int>(std::floor(e / 90) + 1) % 4);
    const Extended ahead = Normalize360(90.0L * static_cast<int>(phase) - e);
    PhaseInstant p = SolvePhase(phase, after + ahead / kElongationRate);
    // Just after a phase the search can land on it again: the next one is a quarter on.
    if (!(p.instant > after))
        p = FollowingPrincipalPhase(p);
    return p;
}

PhaseInstant FollowingPrincipalPhase(const PhaseInstant& phase) {
    return SolvePhase(Following(phase.phase), phase.instant + kQuarterMonth);
}

PhaseSequence NextPrincipalPhases(UtInstant after) {
    PhaseSequence phases;
    phases[0] = NextPrincipalPhase(after);
    for (std::size_t i = 1; i < phases.size(); ++i)
        phases[i] = FollowingPrincipalPhase(phases[i - 1]);
    return phases;
}

void AdvancePrincipalPhases(PhaseSequence& phases, UtInstant after) {
    std::size_t passed = 0;
    while (passed < phases.size() && !(phases[passed].instant > after.ToTDateTime()))
        ++passed;
    if (passed == 0)
        return;
    if (passed == phases.size()) {
        phases = NextPrincipalPhases(after);
        return;
    }
    for (std::size_t i = 0; i + passed < phases.size(); ++i)
        phases[i] = phases[i + passed];
    for (std::size_t i = phases.size() - passed; i < phases.size(); ++i)
        phases[i] = FollowingPrincipalPhase(phases[i - 1]);
}

} // namespace almanix
