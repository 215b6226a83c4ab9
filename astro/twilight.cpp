// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/twilight.h"

#include <initializer_list>

#include "astro/angles.h"
#include "astro/solar.h"
#include "astro/sunday.h"

namespace almanix {
namespace {

SunDay TwilightDay(TDateTime date, const Place& place) {
    return SunDay(SunSamplesOfDay(date, SampleTime::Dynamical), place);
}

// Geocentric altitude of the sun's centre when the observer sees it at the twilight's
// altitude: higher by the sun's parallax (8.8") times the cosine of that altitude.
Extended GeocentricTwilightAltitude(const SunDay& sun, TwilightKind kind) {
    const Extended h = TwilightAltitude(kind);
    return h + HorizontalParallax(sun.samples().sun[1].Distance) * CosDeg(h);
}

SkyEvent TwilightEdgeOf(const SunDay& sun, TwilightKind kind, TwilightEdge edge) {
    return sun.crossing(GeocentricTwilightAltitude(sun, kind),
                        edge == TwilightEdge::Dawn ? CrossingDirection::Rising
                                                   : CrossingDirection::Setting,
                        CrossingRule::Converged);
}

DawnAndDusk TwilightTimesOf(const SunDay& sun, TwilightKind kind) {
    return {TwilightEdgeOf(sun, kind, TwilightEdge::Dawn),
            TwilightEdgeOf(sun, kind, TwilightEdge::Dusk)};
}

} // namespace

Extended TwilightAltitude(TwilightKind kind) {
    return -6.0L * (static_cast<int>(kind) + 1);
}

SkyEvent TwilightTime(TwilightKind kind, TwilightEdge edge, TDateTime date, const Place& place) {
    return TwilightEdgeOf(TwilightDay(date, place), kind, edge);
}

DawnAndDusk TwilightTimes(TwilightKind kind, TDateTime date, const Place& place) {
    return TwilightTimesOf(TwilightDay(date, place), kind);
}

SunSky SunSkyOfDay(TDateTime date, const Place& place) {
    return SunSkyOfDay(SunSamplesOfDay(date, SampleTime::Dynamical), place);
}

SunSky SunSkyOfDay(const SunSamples& samples, const Place& place) {
    if (samples.time != SampleTime::Dynamical)
        return SunSkyOfDay(samples.day, place);
    const SunDay sun(samples, place);
    SunSky sky;
    for (TwilightKind kind :
         {TwilightKind::Civil, TwilightKind::Nautical, TwilightKind::Astronomical})
        sky.twilights[IndexOf(kind)] = TwilightTimesOf(sun, kind);
    return sky;
}

} // namespace almanix
