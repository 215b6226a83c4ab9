// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The instants of the principal phases: new moon, first quarter, full moon, last quarter,
// where the moon's apparent longitude leads the sun's by 0, 90, 180, 270 degrees. The places
// are taken at TT = UT + delta T; the instants are UT.

#include <array>
#include <cstdint>

#include "astro/datetime.h"
#include "astro/types.h"

namespace almanix {

enum class PrincipalPhase : std::uint8_t { NewMoon, FirstQuarter, FullMoon, LastQuarter };

struct PhaseInstant {
    PrincipalPhase phase;
    TDateTime instant; // UT, finer than a millisecond as the almanac prints it
};

// Four consecutive principal phases in the order they come.
using PhaseSequence = std::array<PhaseInstant, 4>;

// Elongation of the moon from the sun in apparent longitude, degrees [0, 360), at UT instant.
Extended MoonElongationAt(TDateTime instant);

// The first principal phase strictly after the UT instant after.
PhaseInstant NextPrincipalPhase(UtInstant after);
// The principal phase that follows phase.
PhaseInstant FollowingPrincipalPhase(const PhaseInstant& phase);
// The next four principal phases strictly after the UT instant after.
PhaseSequence NextPrincipalPhases(UtInstant after);
// Makes phases the next four strictly after after (a later instant than the one they were
// made for), keeping those still ahead and computing only the ones that follow them.
void AdvancePrincipalPhases(PhaseSequence& phases, UtInstant after);

} // namespace almanix
