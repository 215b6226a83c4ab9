#include "settings/position.h"

#include <cstdlib>

namespace almanix {

bool PositionInRange(const Position& position) {
    const auto minutesOk = [](std::int32_t minutes) {
        return minutes >= 0 && minutes <= kMinutesMax;
    };
    return std::abs(static_cast<std::int64_t>(position.latitudeDeg)) * 60 + position.latitudeMin <=
               kLatitudeDegMax * 60 &&
           minutesOk(position.latitudeMin) && minutesOk(position.longitudeMin) &&
           std::abs(static_cast<std::int64_t>(position.longitudeDeg)) <= kLongitudeDegMax;
}

} // namespace almanix
