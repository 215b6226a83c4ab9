#pragma once

// The observer's position as the settings keep it: whole degrees and minutes.

#include <cstdint>

namespace almanix {

struct Position {
    std::int32_t latitudeDeg;  // positive north
    std::int32_t latitudeMin;  // 0..60
    std::int32_t longitudeDeg; // positive west, negative east
    std::int32_t longitudeMin; // 0..60

    bool operator==(const Position&) const = default;
};

// Paris, 48° 50′ N 2° 20′ E: where the sun times are computed unless the user says otherwise.
inline constexpr Position kDefaultPosition{48, 50, -2, 20};

// The limits, in the options dialog and for what the file holds: latitude degrees within
// ±kLatitudeDegMax (and the latitude with its minutes too), longitude degrees within
// ±kLongitudeDegMax, minutes 0..kMinutesMax.
inline constexpr std::int32_t kLatitudeDegMax = 90;
inline constexpr std::int32_t kLongitudeDegMax = 180;
inline constexpr std::int32_t kMinutesMax = 60;
bool PositionInRange(const Position& position);

} // namespace almanix
