// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sunrise, solar noon and sunset in UT.

#include <optional>
#include <stdexcept>

#include "astro/solar.h"
#include "astro/sunsamples.h"
#include "astro/types.h"

namespace almanix {

// The sun does not cross the reference altitude on that day.
class E_NoRiseSet : public std::runtime_error {
public:
    E_NoRiseSet() : std::runtime_error("No rises or sets calculable") {}
};

enum TSolarEvent { seRise = 0, seSet = 1, seTransit = 2 };

// Altitude of the sun's centre at sunrise and sunset, degrees (refraction and semi-diameter).
inline constexpr Extended SunriseAltitude = -0.8333L;
// The sidereal time's rate in the corrections of an event's time, degrees per day.
inline constexpr Extended SiderealDegreesPerDay = 360.985647L;

// Each takes the UT day of date (time of day ignored), latitude north-positive and
// longitude west-positive in degrees, and returns the UT instant. Sunrise and sunset throw
// E_NoRiseSet when the sun does not cross that day (SunDay's single-correction rule); every day
// has a solar noon.
TDateTime SunriseTime(TDateTime date, Extended latitude, Extended longitude);
TDateTime SunsetTime(TDateTime date, Extended latitude, Extended longitude);
TDateTime SolarNoonTime(TDateTime date, Extended latitude, Extended longitude);
TDateTime RiseTransitSet(TSolarEvent kind, TDateTime date, Extended latitude, Extended longitude);
// RiseTransitSet without the exception: empty when the sun does not rise or set that day.
std::optional<TDateTime> TryRiseTransitSet(TSolarEvent kind, TDateTime date, Extended latitude,
                                           Extended longitude);
// The same from the sun's places sampled for the day (SampleTime::Universal; other samples are
// taken again): the three events of a day can share one set.
std::optional<TDateTime> TryRiseTransitSet(TSolarEvent kind, const SunSamples& samples,
                                           Extended latitude, Extended longitude);

// cos H0, the hour angle (degrees) where a body of that declination (degrees) is at altitude h0
// (degrees) seen from latitude (degrees): outside [-1, 1] when it never gets there.
Extended CosHourAngle(Extended h0, Extended latitude, Extended declination);

// Value at fraction n of a day from y2, between y1 (day before) and y3 (day after);
// differences beyond +-100 are wrapped by 360.
Extended InterpolateThreePoints(Extended y1, Extended y2, Extended y3, Extended n);

} // namespace almanix
