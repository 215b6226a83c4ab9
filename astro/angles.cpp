// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/angles.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "astro/fpu.h"

namespace almanix {
namespace {

// The most turns Normalize360 counts in a 64-bit integer, 360 n included: 2^54.
constexpr Extended kLargestTurns = 18014398509481984.0L;

} // namespace

Extended DegToRad(Extended x) {
    return x / 180 * Pi;
}

Extended RadToDeg(Extended x) {
    return x * 180 / Pi;
}

Extended TanRad(Extended x) {
    return fpu::Sin(x) / fpu::Cos(x);
}

Extended ArcTan2Rad(Extended y, Extended x) {
    if (x == 0) {
        // The vertical direction: the limit of the quotient's arctangent.
        if (y > 0)
            return HalfPi;
        if (y < 0)
            return -HalfPi;
        return 0;
    }
    const Extended a = fpu::ArcTan(y / x);
    return x >= 0 ? a : a + Pi;
}

Extended ArcSinRad(Extended x) {
    if (x >= 1)
        return HalfPi;
    if (x <= -1)
        return -HalfPi;
    return fpu::ArcTan(x / fpu::Sqrt(1 - x * x));
}

Extended ArcCosRad(Extended x) {
    if (x >= 1)
        return 0;
    if (x <= -1)
        return Pi;
    return HalfPi - ArcSinRad(x);
}

Extended SinDeg(Extended x) {
    return fpu::Sin(DegToRad(Normalize360(x)));
}

Extended CosDeg(Extended x) {
    return fpu::Cos(DegToRad(Normalize360(x)));
}

Extended TanDeg(Extended x) {
    return TanRad(DegToRad(Normalize360(x)));
}

Extended ArcTan2Deg(Extended y, Extended x) {
    if (x == 0) {
        if (y > 0)
            return 90;
        if (y < 0)
            return -90;
        return 0;
    }
    return RadToDeg(ArcTan2Rad(y, x));
}

Extended ArcSinDeg(Extended x) {
    if (x >= 1)
        return 90;
    if (x <= -1)
        return -90;
    return RadToDeg(ArcSinRad(x));
}

Extended ArcCosDeg(Extended x) {
    if (x >= 1)
        return 0;
    if (x <= -1)
        return 180;
    return RadToDeg(ArcCosRad(x));
}

Extended ArcTanDeg(Extended x) {
    return RadToDeg(fpu::ArcTan(x));
}

Extended Normalize360(Extended x) {
    if (!std::isfinite(x))
        return std::numeric_limits<Extended>::quiet_NaN();
    const Extended q = x / 360;
    // Beyond 2^54 turns, 360 n leaves 64 bits: fmod reduces as exactly.
    if (std::fabs(q) >= kLargestTurns) {
        const Extended r = std::fmod(x, Extended{360});
        return r < 0 ? r + 360 : r;
    }
    const std::int64_t n = std::llrint(q); // half to even in the default rounding mode
    Extended r = x - static_cast<Extended>(360 * n);
    while (r < 0)
        r = r + 360;
    return r;
}

Extended Wrap180(Extended x) {
    const Extended r = Normalize360(x);
    return r > 180 ? r - 360 : r;
}

} // namespace almanix
