// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/riseset.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/sunday.h"

namespace almanix {

Extended InterpolateThreePoints(Extended y1, Extended y2, Extended y3, Extended n) {
    auto wrap = [](Extended d) {
        if (d > 100)
            d = d - 360;
        if (d < -100)
            d = d + 360;
        return d;
    };
    const Extended a = wrap(y2 - y1);
    const Extended b = wrap(y3 - y2);
    const Extended c = b - a;
    return y2 + (n / 2) * (a + b + n * c);
}

TDateTime RiseTransitSet(TSolarEvent kind, TDateTime date, Extended latitude, Extended longitude) {
    if (const std::optional<TDateTime> t = TryRiseTransitSet(kind, date, latitude, longitude))
        return *t;
    throw E_NoRiseSet();
}

TDateTime SunriseTime(TDateTime date, Extended latitude, Extended longitude) {
    return RiseTransitSet(seRise, date, latitude, longitude);
}

TDateTime SunsetTime(TDateTime date, Extended latitude, Extended longitude) {
    return RiseTransitSet(seSet, date, latitude, longitude);
}

TDateTime SolarNoonTime(TDateTime date, Extended latitude, Extended longitude) {
    return RiseTransitSet(seTransit, date, latitude, longitude);
}

} // namespace almanix
