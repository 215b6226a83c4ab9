#include "almanac/position.h"

#include <cstdlib>

namespace almanix {

Extended DegreesMinutesToDecimal(std::int32_t degrees, std::int32_t minutes) {
    // 64-bit numerator: no overflow whatever the file holds.
    std::int64_t signedMinutes = minutes;
    if (degrees != 0)
        signedMinutes = degrees < 0 ? -std::llabs(minutes) : std::llabs(minutes);
    const std::int64_t numerator = static_cast<std::int64_t>(degrees) * 60 + signedMinutes;
    return static_cast<Extended>(numerator) / 60.0L;
}

} // namespace almanix
