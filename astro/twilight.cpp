// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/twilight.h"

#include <initializer_list>

#include "astro/angles.h"
#include "astro/solar.h"
#include "astro/sunday.h"

namespace almanix {
namespace {

SunDay TwilightDay(TDateTime date, const Place& place) {
    return SunDay(SunSamplesOfDay(date, stDynamical), place);
}

// Geocentric altitude of the sun's centre when the observer sees it at altitude h: higher by
// the sun's parallax (8.8") times the cosine of h.
Extended GeocentricTwilightAltitude(const SunDay& sun, Extended h) {
    return h + HorizontalParallax(sun.samples().Sun[1].Distance) * CosDeg(h);
}

TSkyEvent CrossingSeen(const SunDay& sun, Extended h, TTwilightEdge edge) {
    return sun.crossing(GeocentricTwilightAltitude(sun, h),
                        edge == teDawn ? CrossingDirection::Rising : CrossingDirection::Setting,
                        CrossingRule::Converged);
}

TTwilightTimes CrossingsSeen(const SunDay& sun, Extended h) {
    return {CrossingSeen(sun, h, teDawn), CrossingSeen(sun, h, teDusk)};
}

TSkyEvent TwilightEdgeOf(const SunDay& sun, TTwilight kind, TTwilightEdge edge) {
    return CrossingSeen(sun, TwilightAltitude(kind), edge);
}

TTwilightTimes TwilightTimesOf(const SunDay& sun, TTwilight kind) {
    return CrossingsSeen(sun, TwilightAltitude(kind));
}

} // namespace

Extended TwilightAltitude(TTwilight kind) {
    return -6.0L * (static_cast<int>(kind) + 1);
}

TSkyEvent TwilightTime(TTwilight kind, TTwilightEdge edge, TDateTime date, const Place& place) {
    return TwilightEdgeOf(TwilightDay(date, place), kind, edge);
}

TTwilightTimes TwilightTimes(TTwilight kind, TDateTime date, const Place& place) {
    return TwilightTimesOf(TwilightDay(date, place), kind);
}

TSunSky SunSkyOfDay(TDateTime date, const Place& place) {
    return SunSkyOfDay(SunSamplesOfDay(date, stDynamical), place);
}

TSunSky SunSkyOfDay(const TSunSamples& samples, const Place& place) {
    if (samples.Time != stDynamical)
        return SunSkyOfDay(samples.D0, place);
    const SunDay sun(samples, place);
    TSunSky sky;
    for (TTwilight kind : {twCivil, twNautical, twAstronomical})
        sky.Twilight[kind] = TwilightTimesOf(sun, kind);
    sky.GoldenLow = CrossingsSeen(sun, kGoldenHourLow);
    sky.GoldenHigh = CrossingsSeen(sun, kGoldenHourHigh);
    return sky;
}

} // namespace almanix
