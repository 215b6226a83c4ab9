// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/seasons.h"

#include "astro/search.h"
#include "astro/calendar.h"
#include "astro/deltat.h"
#include "astro/solar.h"

namespace almanix {
namespace {

// The sun's mean motion, degrees per day.
constexpr Extended kSunRate = 0.98564736L;
// Half a second, in days: the last correction of a search is below it.
constexpr Extended kHalfSecond = 0.5L / 86400;

// Mean instants of the seasons (Meeus, Astronomical Algorithms, table 27.B), JDE for
// Y = (year - 2000) / 1000; a starting point within an hour or so of the true one.
constexpr Extended kMeanSeason[4][5] = {
    {2451623.80984L, 365242.37404L, 0.05169L, -0.00411L, -0.00057L},
    {2451716.56767L, 365241.62603L, 0.00325L, 0.00888L, -0.00030L},
    {2451810.21715L, 365242.01767L, -0.11575L, 0.00337L, 0.00078L},
    {2451900.05952L, 365242.74049L, -0.06223L, -0.00823L, 0.00032L},
};

TDateTime MeanSeason(int season, int year) {
    const Extended Y = (year - 2000) / 1000.0L;
    const Extended(&c)[5] = kMeanSeason[season];
    const Extended jde = (((c[4] * Y + c[3]) * Y + c[2]) * Y + c[1]) * Y + c[0];
    return static_cast<TDateTime>(jde - DateTimeJDOffset);
}

// The sun's apparent longitude, degrees, at the TT instant tt.
Extended SolarLongitudeTT(TDateTime tt) {
    TCelestialPosition sun;
    SolarPosition(sun, tt);
    return sun.EclipticLongitude;
}

TDateTime SolveSolarLongitudeTT(Extended longitude, TDateTime guessTT) {
    return SolveAngle(SolarLongitudeTT, longitude, guessTT, kSunRate, kHalfSecond);
}

} // namespace

TDateTime SolarLongitudeInstant(Extended longitude, TDateTime guess) {
    return DynamicalToUniversal(SolveSolarLongitudeTT(longitude, UniversalToDynamical(guess)));
}

Seasons SeasonsOfYear(int year) {
    TDateTime t[4];
    for (int s = 0; s < 4; ++s)
        t[s] = DynamicalToUniversal(SolveSolarLongitudeTT(90.0L * s, MeanSeason(s, year)));
    return {t[0], t[1], t[2], t[3]};
}

} // namespace almanix
