// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Civil, nautical and astronomical twilight for one UT day. The sun's places are taken at
// TT = UT + delta T; the instants returned are UT.

#include <cstddef>
#include <cstdint>

#include "astro/datetime.h"
#include "astro/place.h"
#include "astro/skyevent.h"
#include "astro/sunday.h"
#include "astro/sunsamples.h"
#include "astro/types.h"

namespace almanix {

enum class TwilightKind : std::uint8_t { Civil, Nautical, Astronomical };
enum class TwilightEdge : std::uint8_t { Dawn, Dusk };

// Where a twilight stands in the arrays that hold one of each.
constexpr std::size_t IndexOf(TwilightKind kind) {
    return static_cast<std::size_t>(kind);
}

// Altitude of the sun's centre that bounds a twilight, degrees, no refraction: -6, -12, -18.
// The events take it as seen from the place: the sun's parallax (8.8") is allowed for.
Extended TwilightAltitude(TwilightKind kind);

struct DawnAndDusk {
    SkyEvent dawn; // the sun's centre rising through the altitude
    SkyEvent dusk; // the sun's centre setting through it
};

// Altitudes of the sun's centre, degrees, no refraction, taken as the twilights are: the golden
// hour lies between the low and the high one, the blue hour between civil twilight's altitude
// and the low one.
inline constexpr Extended kGoldenHourLow = -4;
inline constexpr Extended kGoldenHourHigh = 6;

struct SunSky {
    DawnAndDusk twilights[3]; // by TwilightKind
    DawnAndDusk goldenLow;    // the sun's centre through kGoldenHourLow
    DawnAndDusk goldenHigh;   // through kGoldenHourHigh
};

// Altitude of the sun's centre seen from the place (its parallax allowed for, as the twilights
// take it), degrees, no refraction, at m days from 0 h UT of sun's day.
Extended SunAltitudeSeen(const SunDay& sun, Extended m);

// Each takes the UT day of date (time of day ignored); an event is that of the UT day,
// EventStatus::NotThisDay when the day has none (e.g. a dawn just before 0 h one day and just after
// 24 h the next).

// Dawn or dusk of one twilight.
SkyEvent TwilightTime(TwilightKind kind, TwilightEdge edge, UtInstant date, const Place& place);
// Dawn and dusk of one twilight.
DawnAndDusk TwilightTimes(TwilightKind kind, UtInstant date, const Place& place);
// All three twilights and the golden hour's edges, sharing one set of solar places.
SunSky SunSkyOfDay(UtInstant date, const Place& place);
// The same from the sun's places sampled for the day (SampleTime::Dynamical; other samples are
// taken again), as a caller going through consecutive days keeps them.
SunSky SunSkyOfDay(const SunSamples& samples, const Place& place);

} // namespace almanix
