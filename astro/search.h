// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The core's searches over time, every solver's: where a smooth function crosses zero within a
// bracket, where it is greatest or least within an interval, and where an angle that grows with
// time reaches a target.

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/types.h"

namespace almanix {

// t in [a, b] where f(t) = 0, f(a) = fa and f(b) = fb being of opposite signs (or one zero):
// Brent's method, until the bracket is narrower than tolerance (in the unit of t).
template <class F>
Extended FindRoot(F f, Extended a, Extended b, Extended fa, Extended fb, Extended tolerance) {
    if (fa == 0)
        return a;
    if (fb == 0)
        return b;
    Extended c = a, fc = fa;
    Extended d = b - a, e = d;
    for (int step = 0; step < 100; ++step) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const Extended half = (c - b) / 2;
        if (std::fabs(half) <= tolerance / 2 || fb == 0)
            return b;
        if (std::fabs(e) >= tolerance / 2 && std::fabs(fa) > std::fabs(fb)) {
            // Inverse quadratic interpolation, or the secant where only two points differ.
            const Extended s = fb / fa;
            Extended p, q;
            if (a == c) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const Extended r = fb / fc;
                const Extended t = fa / fc;
                p = s * (2 * half * t * (t - r) - (b - a) * (r - 1));
                q = (t - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            if (2 * p < std::min(3 * half * q - std::fabs(tolerance / 2 * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = e = half;
            }
        } else {
            d = e = half;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tolerance / 2 ? d : (half > 0 ? tolerance / 2 : -tolerance / 2);
        fb = f(b);
    }
    return b;
}

// t in [a, b] where f is greatest, f having a single maximum there (or being monotonic: then an
// end): golden-section search, until the interval is narrower than tolerance.
template <class F> Extended FindMaximum(F f, Extended a, Extended b, Extended tolerance) {
    constexpr Extended kInverseGolden = 0.618033988749894848204586834365638118L;
    Extended x1 = b - kInverseGolden * (b - a);
    Extended x2 = a + kInverseGolden * (b - a);
    Extended f1 = f(x1);
    Extended f2 = f(x2);
    while (b - a > tolerance) {
        if (f1 < f2) {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + kInverseGolden * (b - a);
            f2 = f(x2);
        } else {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - kInverseGolden * (b - a);
            f1 = f(x1);
        }
    }
    return (a + b) / 2;
}

// t in [a, b] where f is least, as FindMaximum finds the greatest.
template <class F> Extended FindMinimum(F f, Extended a, Extended b, Extended tolerance) {
    return FindMaximum([&f](Extended t) { return -f(t); }, a, b, tolerance);
}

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
