// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/observer.h"

#include "astro/angles.h"

namespace almanix {

Extended CosHourAngle(Extended h0, Extended latitude, Extended declination) {
    return (SinDeg(h0) - SinDeg(latitude) * SinDeg(declination)) /
           (CosDeg(latitude) * CosDeg(declination));
}

} // namespace almanix
