// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/twilight.h"

#include <initializer_list>

#include "astro/angles.h"
#include "astro/solar.h"
#include "astro/sunday.h"

namespace almanix {
namespace {

SunDay TwilightDay(UtInstant date, const Place& place) {
    return SunDay(SunSamplesOfDay(static_cast<TDateTime>(date.DayNumber()), SampleTime::Dynamical),
                  place);
}

// Geocentric altitude of the sun's centre when the observer sees it at altitude h: higher by
// the sun's parallax (8.8") times the cosine of h.
Extended GeocentricTwilightAltitude(const SunDay& sun, Extended h) {
    return h + HorizontalParallax(sun.samples().sun[1].Distance) * CosDeg(h);
}

SkyEvent CrossingSeen(const SunDay& sun, Extended h, TwilightEdge edge) {
    return sun.crossing(GeocentricTwilightAltitude(sun, h),
                        edge == TwilightEdge::Dawn ? CrossingDirection::Rising
                                                   : CrossingDirection::Setting,
                        CrossingRule::Converged);
}

DawnAndDusk CrossingsSeen(const SunDay& sun, Extended h) {
    return {CrossingSeen(sun, h, TwilightEdge::Dawn), CrossingSeen(sun, h, TwilightEdge::Dusk)};
}

SkyEvent TwilightEdgeOf(const SunDay& sun, TwilightKind kind, TwilightEdge edge) {
    return CrossingSeen(sun, TwilightAltitude(kind), edge);
}

DawnAndDusk TwilightTimesOf(const SunDay& sun, TwilightKind kind) {
    return CrossingsSeen(sun, TwilightAltitude(kind));
}

} // namespace

Extended TwilightAltitude(TwilightKind kind) {
    return -6.0L * (static_cast<int>(kind) + 1);
}

Extended SunAltitudeSeen(const SunDay& sun, Extended m) {
    const Extended geocentric = sun.altitudeAt(m);
    return geocentric - (GeocentricTwilightAltitude(sun, geocentric) - geocentric);
}

SkyEvent TwilightTime(TwilightKind kind, TwilightEdge edge, UtInstant date, const Place& place) {
    return TwilightEdgeOf(TwilightDay(date, place), kind, edge);
}

DawnAndDusk TwilightTimes(TwilightKind kind, UtInstant date, const Place& place) {
    return TwilightTimesOf(TwilightDay(date, place), kind);
}

SunSky SunSkyOfDay(UtInstant date, const Place& place) {
    return SunSkyOfDay(TwilightDay(date, place).samples(), place);
}

SunSky SunSkyOfDay(const SunSamples& samples, const Place& place) {
    if (samples.time != SampleTime::Dynamical)
        return SunSkyOfDay(UtInstant::FromTDateTime(samples.day), place);
    const SunDay sun(samples, place);
    SunSky sky;
    for (TwilightKind kind :
         {TwilightKind::Civil, TwilightKind::Nautical, TwilightKind::Astronomical})
        sky.twilights[IndexOf(kind)] = TwilightTimesOf(sun, kind);
    sky.goldenLow = CrossingsSeen(sun, kGoldenHourLow);
    sky.goldenHigh = CrossingsSeen(sun, kGoldenHourHigh);
    return sky;
}

} // namespace almanix
