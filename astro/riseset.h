// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sunrise, solar noon and sunset in UT.

#include <stdexcept>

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
// Value at fraction n of a day from y2, between y1 (day before) and y3 (day after);
// differences beyond +-100 are wrapped by 360.
Extended InterpolateThreePoints(Extended y1, Extended y2, Extended y3, Extended n);

} // namespace almanix
