// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Root finding on an angle that grows with time: the instant where it reaches a target.

#include <cmath>

#include "astro/angles.h"
#include "astro/types.h"

namespace almanix {

// Instant (days, the time scale of angle) near guess where angle(t) (degrees, increasing at
// about rate degrees per day) reaches target: secant steps, the first with rate, until a step
// is shorter than tolerance days (at most 20 steps).
template <class Angle>
TDateTime SolveAngle(Angle angle, Extended target, TDateTime guess, Extended rate,
                     Extended tolerance) {
    Extended t0 = guess;
    Extended g0 = Wrap180(angle(static_cast<TDateTime>(t0)) - target);
    Extended slope = rate;
    for (int step = 0; step < 20; ++step) {
        const Extended t1 = t0 - g0 / slope;
        if (std::fabs(t1 - t0) < tolerance)
            return static_cast<TDateTime>(t1);
        const Extended g1 = Wrap180(angle(static_cast<TDateTime>(t1)) - target);
        const Extended secant = (g1 - g0) / (t1 - t0);
        // A secant far from the expected rate means a wrap or noise: keep the previous slope.
        if (secant > rate / 2 && secant < rate * 2)
            slope = secant;
        t0 = t1;
        g0 = g1;
    }
    return static_cast<TDateTime>(t0);
}

} // namespace almanix
