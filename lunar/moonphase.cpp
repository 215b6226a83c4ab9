// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar/moonphase.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/fpu.h"
#include "lunar/lunarposition.h"

namespace almanix {

Extended MoonElongation(const TCelestialPosition& sun, const TCelestialPosition& moon) {
    return Normalize360(moon.EclipticLongitude - sun.EclipticLongitude);
}

Extended MoonAgeOfElongation(Extended elongation) {
    return elongation / 360.0L * SynodicMonth;
}

TPhaseOctant PhaseOctantOfAge(Extended age) {
    const Extended v = age / SynodicMonth * 8.0L;
    // Round to nearest, halves to even: a boundary goes to the even (named) octant.
    const long long n = llrintl(v);
    return static_cast<TPhaseOctant>(n % 8);
}

Extended MoonPhaseAngleOf(const TCelestialPosition& sun, const TCelestialPosition& moon) {
    const Extended R = sun.Distance;
    const Extended delta = moon.Distance;
    const Extended psi = ArcCosRad(CosDeg(moon.EclipticLatitude) *
                                   CosDeg(moon.EclipticLongitude - sun.EclipticLongitude));
    const Extended y = R * fpu::Sin(psi);
    const Extended x = delta - R * fpu::Cos(psi);
    // x = 0 leaves the quotient without a value; the angle there is the limit from either
    // side, a quarter turn.
    const Extended i = x == 0 ? HalfPi : fpu::ArcTan(y / x);
    Extended a = i / Pi * 180.0L;
    if (i < 0)
        a = a + 180.0L;
    return MoonElongation(sun, moon) > 180.0L ? -a : a;
}

Extended IlluminatedFraction(Extended phaseAngle) {
    return (1 + CosDeg(phaseAngle)) / 2;
}

Extended MoonAge(TDateTime date) {
    TCelestialPosition sun{};
    TCelestialPosition moon{};
    SolarPosition(sun, date);
    LunarPosition(moon, date);
    return MoonAgeOfElongation(MoonElongation(sun, moon));
}

TPhaseOctant PhaseOctant(TDateTime date) {
    return PhaseOctantOfAge(MoonAge(date));
}

Extended MoonPhaseAngle(TDateTime date) {
    TCelestialPosition sun{};
    TCelestialPosition moon{};
    SolarPosition(sun, date);
    LunarPosition(moon, date);
    return MoonPhaseAngleOf(sun, moon);
}

} // namespace almanix
