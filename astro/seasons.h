// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The equinoxes and solstices of a year.

#include <array>

#include "astro/types.h"

namespace almanix {

// UT instants where the sun's apparent longitude is 0, 90, 180 and 270 degrees.
struct Seasons {
    TDateTime marchEquinox;
    TDateTime juneSolstice;
    TDateTime septemberEquinox;
    TDateTime decemberSolstice;

    // The four in the order of the year, from the March equinox.
    std::array<TDateTime, 4> inOrder() const {
        return {marchEquinox, juneSolstice, septemberEquinox, decemberSolstice};
    }
};

// UT instant, within a few days of the UT instant guess, when the sun's apparent longitude
// (SolarPosition at TT = UT + delta T) reaches longitude degrees [0, 360).
TDateTime SolarLongitudeInstant(Extended longitude, TDateTime guess);

// The seasons of a Gregorian year (1..9999; within seconds for 1900-2150), UT instants.
Seasons SeasonsOfYear(int year);

} // namespace almanix
