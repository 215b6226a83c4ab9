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

TSunSamples SunSamplesOfDay(TDateTime date, SampleTime time) {
    TSunSamples s;
    s.Time = time;
    s.D0 = std::trunc(date);
    s.Theta0 = ApparentSiderealTime(s.D0);
    for (int i = 0; i < 3; ++i)
        SunAt(s.Sun[i], s.D0 + i - 1, time);
    return s;
}

TSunSamples SunSamplesOfDay(TDateTime date, SampleTime time, const TSunSamples& dayBefore) {
    const TDateTime D0 = std::trunc(date);
    if (dayBefore.Time != time || dayBefore.D0 != D0 - 1)
        return SunSamplesOfDay(date, time);
    TSunSamples s;
    s.Time = time;
    s.D0 = D0;
    s.Theta0 = ApparentSiderealTime(D0);
    s.Sun[0] = dayBefore.Sun[1];
    s.Sun[1] = dayBefore.Sun[2];
    SunAt(s.Sun[2], D0 + 1, time);
    return s;
}

} // namespace almanix
