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

SunSamples SunSamplesOfDay(TDateTime date, SampleTime time, const SunSamples* dayBefore,
                           const SunSamples* sameDay) {
    SunSamples s;
    s.time = time;
    s.day = std::trunc(date);
    s.theta0 = sameDay && sameDay->day == s.day ? sameDay->theta0 : ApparentSiderealTime(s.day);
    if (dayBefore && dayBefore->time == time && dayBefore->day == s.day - 1) {
        s.sun[0] = dayBefore->sun[1];
        s.sun[1] = dayBefore->sun[2];
        SunAt(s.sun[2], s.day + 1, time);
        return s;
    }
    for (int i = 0; i < 3; ++i)
        SunAt(s.sun[i], s.day + i - 1, time);
    return s;
}

SunSamples SunSamplesOfDay(TDateTime date, SampleTime time) {
    return SunSamplesOfDay(date, time, nullptr, nullptr);
}

SunSamples SunSamplesOfDay(TDateTime date, SampleTime time, const SunSamples& dayBefore) {
    return SunSamplesOfDay(date, time, &dayBefore, nullptr);
}

} // namespace almanix
