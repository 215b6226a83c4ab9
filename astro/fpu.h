// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The processor's own extended-precision sine, cosine, square root and arctangent.
// On x86 these are the x87 instructions; elsewhere the long double libm functions.

#include <cmath>

namespace almanix::fpu {

#if defined(__i386__) || defined(__x86_64__)

// Sine of x radians, |x| < 2^63.
inline long double Sin(long double x) {
    long double r;
    __asm__("fsin" : "=t"(r) : "0"(x));
    return r;
}

// Cosine of x radians, |x| < 2^63.
inline long double Cos(long double x) {
    long double r;
    __asm__("fcos" : "=t"(r) : "0"(x));
    return r;
}

// Square root of x >= 0.
inline long double Sqrt(long double x) {
    long double r;
    __asm__("fsqrt" : "=t"(r) : "0"(x));
    return r;
}

// Arctangent of x, radians in (-pi/2, pi/2).
inline long double ArcTan(long double x) {
    long double r;
    __asm__("fpatan" : "=t"(r) : "0"(1.0L), "u"(x) : "st(1)");
    return r;
}

#else

inline long double Sin(long double x) {
    return std::sin(x);
}
inline long double Cos(long double x) {
    return std::cos(x);
}
inline long double Sqrt(long double x) {
    return std::sqrt(x);
}
inline long double ArcTan(long double x) {
    return std::atan(x);
}

#endif

} // namespace almanix::fpu
