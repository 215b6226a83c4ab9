// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/deltat.h"

#include <cmath>

#include "astro/calendar.h"

namespace almanix {
namespace {

// c[0] + c[1] t + c[2] t^2 + ..., by Horner's rule.
template <int N> Extended Poly(Extended t, const Extended (&c)[N]) {
    Extended p = c[N - 1];
    for (int i = N - 1; i-- > 0;)
        p = p * t + c[i];
    return p;
}

Extended LongTermParabola(Extended y) {
    const Extended u = (y - 1820) / 100;
    return -20 + 32 * u * u;
}

} // namespace

Extended DecimalYear(TDateTime t) {
    // Years 1 to 9998 of the calendar; the mean Gregorian year beyond.
    if (!(t >= -693593 && t < 2958100))
        return 2000 + (static_cast<Extended>(t) - 36526) / 365.2425L;
    const CalendarDate d = DecodeCalendarDate(std::floor(t));
    const TDateTime start = EncodeCalendarDate(d.year, 1, 1);
    const TDateTime next = EncodeCalendarDate(static_cast<std::uint16_t>(d.year + 1), 1, 1);
    return d.year + (static_cast<Extended>(t) - start) / (next - start);
}

Extended DeltaTOfYear(Extended y) {
    if (y < 1900 || y >= 2150)
        return LongTermParabola(y);
    if (y < 1920)
        return Poly(y - 1900, {-2.79L, 1.494119L, -0.0598939L, 0.0061966L, -0.000197L});
    if (y < 1941)
        return Poly(y - 1920, {21.20L, 0.84493L, -0.076100L, 0.0020936L});
    if (y < 1961)
        return Poly(y - 1950, {29.07L, 0.407L, -1 / 233.0L, 1 / 2547.0L});
    if (y < 1986)
        return Poly(y - 1975, {45.45L, 1.067L, -1 / 260.0L, -1 / 718.0L});
    if (y < 2005)
        return Poly(y - 2000,
                    {63.86L, 0.3345L, -0.060374L, 0.0017275L, 0.000651814L, 0.00002373599L});
    if (y < 2050)
        return Poly(y - 2000, {62.92L, 0.32217L, 0.005589L});
    return LongTermParabola(y) - 0.5628L * (2150 - y);
}

Extended DeltaT(TDateTime ut) {
    return DeltaTOfYear(DecimalYear(ut));
}

TDateTime UniversalToDynamical(TDateTime ut) {
    return static_cast<TDateTime>(ut + DeltaT(ut) / 86400);
}

TDateTime DynamicalToUniversal(TDateTime tt) {
    const Extended guess = tt - DeltaT(tt) / 86400;
    return static_cast<TDateTime>(tt - DeltaT(static_cast<TDateTime>(guess)) / 86400);
}

} // namespace almanix
