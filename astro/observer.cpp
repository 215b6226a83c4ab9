// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/observer.h"

#include <algorithm>

#include "astro/angles.h"

namespace almanix {

Extended CosHourAngle(Extended h0, Extended latitude, Extended declination) {
    return (SinDeg(h0) - SinDeg(latitude) * SinDeg(declination)) /
           (CosDeg(latitude) * CosDeg(declination));
}

Extended Refracted(Extended h) {
    const Extended hd = std::max(h, -1.0L);
    Extended refraction = 1.02L / TanDeg(hd + 10.3L / (hd + 5.11L)) / 60;
    if (h < -1)
        refraction *= (h + 90) / 89;
    return h + refraction;
}

} // namespace almanix
