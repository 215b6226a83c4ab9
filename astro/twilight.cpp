#include "astro/twilight.h"

#include <cmath>

#include "astro/anglesearch.h"
#include "astro/riseset.h"
#include "astro/solar.h"
#include "astro/sunsamples.h"

namespace almanix {
namespace {

// The last correction of an event is below this, in days (about 0.09 s).
constexpr Extended kTolerance = 1e-6L;

// The sun around one UT day: sidereal time at its 0 h and the places at 0 h of the day before,
// the day and the day after, each computed at TT.
struct SunDay {
    TDateTime D0;
    Extended theta0;
    Extended latitude;
    Extended longitude;
    TCelestialPosition sun[3];
};

SunDay MakeSunDay(const TSunSamples& samples, Extended latitude, Extended longitude) {
    SunDay w;
    w.D0 = samples.D0;
    w.theta0 = samples.Theta0;
    w.latitude = latitude;
    w.longitude = longitude;
    for (int i = 0; i < 3; ++i)
        w.sun[i] = samples.Sun[i];
    return w;
}

SunDay MakeSunDay(TDateTime date, Extended latitude, Extended longitude) {
    return MakeSunDay(SunSamplesOfDay(date, stDynamical), latitude, longitude);
}

// Result of one search: the status, and the time as a fraction of a day from D0.
struct Crossing {
    TEventStatus status;
    Extended m;
};

// The sun's centre crossing altitude h0 (direction -1 rising, +1 setting) nearest the time m
// (days from D0): corrections with the place interpolated at each corrected time until one is
// below kTolerance.
Crossing ConvergeCrossing(const SunDay& w, Extended h0, int direction, Extended m) {
    const TCelestialPosition* s = w.sun;
    for (int step = 0; step < 12; ++step) {
        const Extended alpha = InterpolateThreePoints(s[0].RightAscension, s[1].RightAscension,
                                                      s[2].RightAscension, m);
        const Extended delta =
            InterpolateThreePoints(s[0].Declination, s[1].Declination, s[2].Declination, m);
        const Extended cosH0 = CosHourAngle(h0, w.latitude, delta);
        if (!(cosH0 >= -1 && cosH0 <= 1))
            return {cosH0 < -1 ? evAlwaysAbove : evAlwaysBelow, m};
        const Extended H = Wrap180(w.theta0 + SiderealDegreesPerDay * m - w.longitude - alpha);
        // The sun's hour angle grows by 360 degrees a day.
        const Extended dm = Wrap180(direction * ArcCosDeg(cosH0) - H) / 360;
        m = m + dm;
        if (std::fabs(dm) < kTolerance)
            break;
    }
    return {evOccurs, m};
}

// The crossing in the UT day D0 + day (day in -1..0): from the approximate time of Meeus'
// chapter 15 in that day; where the corrected time leaves the day, the crossing a day earlier
// or later, if that one falls in the day.
Crossing CrossingInDay(const SunDay& w, Extended h0, int direction, int day) {
    const TCelestialPosition& noon = w.sun[1];
    const Extended cosH0 = CosHourAngle(h0, w.latitude, noon.Declination);
    // Where the day's declination misses the altitude, start from the transit and let the
    // declination at the event's own time decide.
    const Extended H0 = cosH0 < -1 ? 180 : cosH0 > 1 ? 0 : ArcCosDeg(cosH0);
    Extended m = (noon.RightAscension + w.longitude - w.theta0 + direction * H0) / 360;
    m = m - std::floor(m) + day;
    auto inDay = [day](const Crossing& c) { return c.m >= day && c.m < day + 1; };
    Crossing c = ConvergeCrossing(w, h0, direction, m);
    if (c.status == evOccurs && !inDay(c)) {
        c = ConvergeCrossing(w, h0, direction, c.m < day ? c.m + 1 : c.m - 1);
        if (c.status == evOccurs && !inDay(c))
            c.status = evNotThisDay;
    }
    return c;
}

TSkyEvent SunAltitudeEvent(const SunDay& w, Extended h0, int direction) {
    const Crossing c = CrossingInDay(w, h0, direction, 0);
    if (c.status != evOccurs)
        return {c.status, 0};
    return {evOccurs, static_cast<TDateTime>(w.D0 + c.m)};
}

// Geocentric altitude of the sun's centre when the observer sees it at the twilight's
// altitude: higher by the sun's parallax (8.8") times the cosine of that altitude.
Extended GeocentricTwilightAltitude(const SunDay& w, TTwilight kind) {
    const Extended h = TwilightAltitude(kind);
    return h + HorizontalParallax(w.sun[1].Distance) * CosDeg(h);
}

TTwilightTimes TwilightTimesOf(const SunDay& w, TTwilight kind) {
    const Extended h0 = GeocentricTwilightAltitude(w, kind);
    return {SunAltitudeEvent(w, h0, -1), SunAltitudeEvent(w, h0, +1)};
}

// Length in seconds of the daylight ending with the sunset of day D0 + day (day 0 or -1),
// from the last sunrise before it; none where the day has no sunset or the sun stayed up
// more than a day.
std::optional<Extended> DaylightEndingOn(const SunDay& w, int day) {
    const Crossing set = CrossingInDay(w, SunriseAltitude, +1, day);
    if (set.status != evOccurs)
        return std::nullopt;
    // The sunrise lies about twice the semi-diurnal arc before the sunset.
    const Extended delta = InterpolateThreePoints(w.sun[0].Declination, w.sun[1].Declination,
                                                  w.sun[2].Declination, set.m);
    const Extended H0 = ArcCosDeg(CosHourAngle(SunriseAltitude, w.latitude, delta));
    const Crossing rise = ConvergeCrossing(w, SunriseAltitude, -1, set.m - 2 * H0 / 360);
    const Extended length = set.m - rise.m;
    if (rise.status != evOccurs || !(length > 0 && length < 1))
        return std::nullopt;
    return length * 86400;
}

TDayLength DayLengthOf(const SunDay& w) {
    TDayLength d;
    d.Seconds = DaylightEndingOn(w, 0);
    if (d.Seconds) {
        const std::optional<Extended> before = DaylightEndingOn(w, -1);
        if (before)
            d.ChangeSeconds = *d.Seconds - *before;
    }
    return d;
}

} // namespace

Extended TwilightAltitude(TTwilight kind) {
    return -6.0L * (static_cast<int>(kind) + 1);
}

TSkyEvent TwilightTime(TTwilight kind, TTwilightEdge edge, TDateTime date, Extended latitude,
                       Extended longitude) {
    const SunDay w = MakeSunDay(date, latitude, longitude);
    return SunAltitudeEvent(w, GeocentricTwilightAltitude(w, kind), edge == teDawn ? -1 : +1);
}

TTwilightTimes TwilightTimes(TTwilight kind, TDateTime date, Extended latitude,
                             Extended longitude) {
    return TwilightTimesOf(MakeSunDay(date, latitude, longitude), kind);
}

TDayLength DayLength(TDateTime date, Extended latitude, Extended longitude) {
    return DayLengthOf(MakeSunDay(date, latitude, longitude));
}

TSunSky SunSkyOfDay(TDateTime date, Extended latitude, Extended longitude) {
    return SunSkyOfDay(SunSamplesOfDay(date, stDynamical), latitude, longitude);
}

TSunSky SunSkyOfDay(const TSunSamples& samples, Extended latitude, Extended longitude) {
    if (samples.Time != stDynamical)
        return SunSkyOfDay(samples.D0, latitude, longitude);
    const SunDay w = MakeSunDay(samples, latitude, longitude);
    TSunSky sky;
    for (TTwilight kind : {twCivil, twNautical, twAstronomical})
        sky.Twilight[kind] = TwilightTimesOf(w, kind);
    sky.Length = DayLengthOf(w);
    return sky;
}

} // namespace almanix
