// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The observer's position as the settings keep it: whole degrees and minutes.

#include <cstdint>
#include <optional>

#include "astro/place.h"

namespace almanix {

// The minutes take the sign of the degrees; with 0 degrees they carry their own, so that a place
// less than a degree east of Greenwich or south of the equator is 0 and -minutes.
struct Position {
    std::int32_t latitudeDeg;  // positive north
    std::int32_t latitudeMin;  // 0..60 (-60..60 with 0 degrees)
    std::int32_t longitudeDeg; // positive west, negative east
    std::int32_t longitudeMin; // 0..60 (-60..60 with 0 degrees)

    bool operator==(const Position&) const = default;
};

// Paris, 48° 50′ N 2° 20′ E: where the sun times are computed unless the user says otherwise.
inline constexpr Position kDefaultPosition{48, 50, -2, 20};

// The limits, in the options dialog and for what the file holds: latitude degrees within
// ±kLatitudeDegMax (and the latitude with its minutes too), longitude degrees within
// ±kLongitudeDegMax, minutes 0..kMinutesMax (or within ±kMinutesMax with 0 degrees).
inline constexpr std::int32_t kLatitudeDegMax = 90;
inline constexpr std::int32_t kLongitudeDegMax = 180;
inline constexpr std::int32_t kMinutesMax = 60;
bool PositionInRange(const Position& position);

// degrees + minutes / 60, the minutes taking the sign of the degrees: (-2, 20) is -2.3333,
// (48, 50) is 48.8333. With 0 degrees the minutes keep their own sign: (0, -30) is -0.5.
Extended DegreesMinutesToDecimal(std::int32_t degrees, std::int32_t minutes);

// The place the settings keep, in decimal degrees east-positive.
Place PlaceOf(const Position& position);

// A place in decimal degrees (latitude positive north, longitude positive west) rounded to the
// nearest minute; nothing for a value that is not a number or lies beyond the limits.
std::optional<Position> PositionToNearestMinute(double latitudeNorth, double longitudeWest);

} // namespace almanix
