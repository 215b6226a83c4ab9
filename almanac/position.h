#pragma once

// The observer's position as the preferences keep it (whole degrees and minutes) turned into
// decimal degrees for the sun computations.

#include <cstdint>

#include "astro/types.h"

namespace almanix {

// An observer's place in decimal degrees: latitude positive north, longitude positive west of
// Greenwich (the convention of the rise and set formulas).
struct Place {
    Extended latitude;
    Extended longitude;
};

// degrees + minutes / 60, the minutes taking the sign of the degrees: (-2, 20) is -2.3333
// (2 deg 20' east of Greenwich), (48, 50) is 48.8333. With 0 degrees the minutes keep their
// own sign: (0, -30) is -0.5.
Extended DegreesMinutesToDecimal(std::int32_t degrees, std::int32_t minutes);

} // namespace almanix
