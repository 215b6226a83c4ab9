// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Civil, nautical and astronomical twilight for one UT day. The sun's places are taken at
// TT = UT + delta T; the instants returned are UT.

#include <cstdint>

#include "astro/place.h"
#include "astro/skyevent.h"
#include "astro/sunsamples.h"
#include "astro/types.h"

namespace almanix {

enum TTwilight : std::uint8_t { twCivil = 0, twNautical = 1, twAstronomical = 2 };
enum TTwilightEdge : std::uint8_t { teDawn = 0, teDusk = 1 };

// Altitude of the sun's centre that bounds a twilight, degrees, no refraction: -6, -12, -18.
// The events take it as seen from the place: the sun's parallax (8.8") is allowed for.
Extended TwilightAltitude(TTwilight kind);

struct TTwilightTimes {
    TSkyEvent Dawn; // the sun's centre rising through the altitude
    TSkyEvent Dusk; // the sun's centre setting through it
};

// Altitudes of the sun's centre, degrees, no refraction, taken as the twilights are: the golden
// hour lies between the low and the high one, the blue hour between civil twilight's altitude
// and the low one.
inline constexpr Extended kGoldenHourLow = -4;
inline constexpr Extended kGoldenHourHigh = 6;

struct TSunSky {
    TTwilightTimes Twilight[3]; // by TTwilight
    TTwilightTimes GoldenLow;   // the sun's centre through kGoldenHourLow
    TTwilightTimes GoldenHigh;  // through kGoldenHourHigh
};

// Each takes the UT day of date (time of day ignored); an event is that of the UT day,
// evNotThisDay when the day has none (e.g. a dawn just before 0 h one day and just after 24 h
// the next).

// Dawn or dusk of one twilight.
TSkyEvent TwilightTime(TTwilight kind, TTwilightEdge edge, TDateTime date, const Place& place);
// Dawn and dusk of one twilight.
TTwilightTimes TwilightTimes(TTwilight kind, TDateTime date, const Place& place);
// All three twilights and the golden hour's edges, sharing one set of solar places.
TSunSky SunSkyOfDay(TDateTime date, const Place& place);
// The same from the sun's places sampled for the day (stDynamical; other samples are taken
// again), as a caller going through consecutive days keeps them.
TSunSky SunSkyOfDay(const TSunSamples& samples, const Place& place);

} // namespace almanix
