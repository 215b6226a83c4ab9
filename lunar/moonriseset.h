// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Moonrise, the moon's upper transit and moonset on one UT day. The moon's place is taken at
// TT = UT + delta T at each instant tried; the instants returned are UT.

#include <cstdint>

#include "astro/datetime.h"
#include "astro/place.h"
#include "astro/skyevent.h"
#include "astro/types.h"

namespace almanix {

enum class MoonEvent : std::uint8_t { Rise, Set, Transit };

struct MoonEvents {
    SkyEvent rise;
    SkyEvent transit;
    SkyEvent set;
};

// Altitude of the moon's centre at rise and set, degrees (about +0.125), for a geocentric
// distance in km: 0.7275 pi - 0.5667, pi the horizontal parallax.
Extended MoonStandardAltitude(Extended distance);

// One event in the UT day of date (time of day ignored) at place: EventStatus::NotThisDay on the
// day each month without it. Where a day holds two (only far north or south, beyond about 65
// degrees) one of them.
SkyEvent MoonEventTime(MoonEvent kind, UtInstant date, const Place& place);
// The three events of the UT day of date, as MoonEventTime.
MoonEvents MoonRiseTransitSet(UtInstant date, const Place& place);

} // namespace almanix
