// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/position.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace almanix {
namespace {

bool MinutesInRange(std::int32_t degrees, std::int32_t minutes) {
    return minutes <= kMinutesMax && minutes >= (degrees == 0 ? -kMinutesMax : 0);
}

// Degrees and minutes of a signed number of whole minutes: the sign on the degrees, or on the
// minutes when there is no whole degree.
std::pair<std::int32_t, std::int32_t> DegreesAndMinutes(long long signedMinutes) {
    const auto degrees = static_cast<std::int32_t>(signedMinutes / 60);
    const auto minutes = static_cast<std::int32_t>(signedMinutes % 60);
    return {degrees, degrees == 0 ? minutes : std::abs(minutes)};
}

} // namespace

Extended DegreesMinutesToDecimal(std::int32_t degrees, std::int32_t minutes) {
    // 64-bit numerator: no overflow whatever the file holds.
    std::int64_t signedMinutes = minutes;
    if (degrees != 0)
        signedMinutes = degrees < 0 ? -std::llabs(minutes) : std::llabs(minutes);
    const std::int64_t numerator = static_cast<std::int64_t>(degrees) * 60 + signedMinutes;
    return static_cast<Extended>(numerator) / 60.0L;
}

Place PlaceOf(const Position& position) {
    return {DegreesMinutesToDecimal(position.latitudeDeg, position.latitudeMin),
            -DegreesMinutesToDecimal(position.longitudeDeg, position.longitudeMin)};
}

bool PositionInRange(const Position& position) {
    return std::abs(static_cast<std::int64_t>(position.latitudeDeg)) * 60 +
                   std::abs(static_cast<std::int64_t>(position.latitudeMin)) <=
               kLatitudeDegMax * 60 &&
           MinutesInRange(position.latitudeDeg, position.latitudeMin) &&
           MinutesInRange(position.longitudeDeg, position.longitudeMin) &&
           std::abs(static_cast<std::int64_t>(position.longitudeDeg)) <= kLongitudeDegMax;
}

std::optional<Position> PositionToNearestMinute(double latitudeNorth, double longitudeWest) {
    if (!(std::abs(latitudeNorth) <= kLatitudeDegMax) ||
        !(std::abs(longitudeWest) <= kLongitudeDegMax))
        return std::nullopt; // NaN included
    const auto [latitudeDeg, latitudeMin] = DegreesAndMinutes(std::llround(latitudeNorth * 60));
    const auto [longitudeDeg, longitudeMin] = DegreesAndMinutes(std::llround(longitudeWest * 60));
    return Position{latitudeDeg, latitudeMin, longitudeDeg, longitudeMin};
}

} // namespace almanix
