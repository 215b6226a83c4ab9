// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A place on the Earth as GeoNames, ISO 6709 and the users write it.

#include "astro/types.h"

namespace almanix {

enum class Hemisphere : unsigned char { Northern, Southern };

struct Place {
    Extended latitude = 0;  // decimal degrees, north-positive, [-90, 90]
    Extended longitude = 0; // decimal degrees, east-positive, [-180, 180]

    // The seasons are named, and the moon drawn, for the hemisphere south of the equator from
    // the first minute south of it.
    Hemisphere hemisphere() const {
        return latitude < 0 ? Hemisphere::Southern : Hemisphere::Northern;
    }
    // Both coordinates finite and within their ranges: a place the computations accept.
    bool onEarth() const {
        return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
    }
    // West-positive longitude, degrees: the convention of Meeus' rise and set formulas.
    Extended longitudeWest() const { return -longitude; }

    bool operator==(const Place&) const = default;
};

} // namespace almanix
