// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/sunsamples.h"

#include <cmath>

#include "astro/deltat.h"

namespace almanix {
namespace {

void SunAt(TCelestialPosition& position, TDateTime day, SampleTime time) {
    SolarPosition(position, time == SampleTime::Dynamical ? UniversalToDynamical(day) : day);
}

} // namespace

SunSamples SunSamplesOfDay(TDateTime date, SampleTime time) {
    SunSamples s;
    s.time = time;
    s.day = std::trunc(date);
    s.theta0 = ApparentSiderealTime(s.day);
    for (int i = 0; i < 3; ++i)
        SunAt(s.sun[i], s.day + i - 1, time);
    return s;
}

SunSamples SunSamplesOfDay(TDateTime date, SampleTime time, const SunSamples& dayBefore) {
    const TDateTime D0 = std::trunc(date);
    if (dayBefore.time != time || dayBefore.day != D0 - 1)
        return SunSamplesOfDay(date, time);
    SunSamples s;
    s.time = time;
    s.day = D0;
    s.theta0 = ApparentSiderealTime(D0);
    s.sun[0] = dayBefore.sun[1];
    s.sun[1] = dayBefore.sun[2];
    SunAt(s.sun[2], D0 + 1, time);
    return s;
}

} // namespace almanix
