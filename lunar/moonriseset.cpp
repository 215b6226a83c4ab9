// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar/moonriseset.h"

#include <cmath>

#include "astro/deltat.h"
#include "astro/observer.h"
#include "astro/riseset.h"
#include "astro/search.h"
#include "astro/solar.h"
#include "lunar/lunarposition.h"

namespace almanix {
namespace {

// Mean rate of the moon's hour angle, degrees per day, and the mean lunar day in days.
constexpr Extended kMoonHourRate = 347.81L;
constexpr Extended kLunarDay = 360 / kMoonHourRate;
// The last correction of an event is below half a second (days).
constexpr Extended kTolerance = 0.5L / 86400;

// Where the moon stands at one UT instant: local hour angle in (-180, 180], and its place.
struct MoonSky {
    Extended hourAngle;
    TCelestialPosition moon;
};

MoonSky MoonSkyAt(TDateTime t, const Place& place) {
    MoonSky s;
    LunarPosition(s.moon, UniversalToDynamical(t));
    s.hourAngle = Wrap180(ApparentSiderealTime(t) - place.longitudeWest() - s.moon.RightAscension);
    return s;
}

// Hour angle error of the event at this place and instant; false when the moon's centre misses
// the altitude there, with the status in none.
bool HourAngleError(MoonEvent kind, const MoonSky& s, const Place& place, Extended& error,
                    SkyEvent& none) {
    if (kind == MoonEvent::Transit) {
        error = s.hourAngle;
        return true;
    }
    const Extended h0 = MoonStandardAltitude(s.moon.Distance);
    const Extended delta = s.moon.Declination;
    const Extended cosH0 = CosHourAngle(h0, place.latitude, delta);
    if (!(cosH0 >= -1 && cosH0 <= 1)) {
        none = {cosH0 < -1 ? EventStatus::AlwaysAbove : EventStatus::AlwaysBelow, 0};
        return false;
    }
    const Extended H0 = ArcCosDeg(cosH0);
    error = Wrap180(s.hourAngle - (kind == MoonEvent::Rise ? -H0 : H0));
    return true;
}

// The event nearest the instant t (UT), the moon's place recomputed at each instant tried,
// until a correction is below kTolerance.
SkyEvent ConvergeMoonEvent(MoonEvent kind, Extended t, const Place& place) {
    Extended rate = kMoonHourRate;
    Extended previousT = 0;
    Extended previousError = 0;
    for (int step = 0; step < 12; ++step) {
        Extended error;
        SkyEvent none;
        if (!HourAngleError(kind, MoonSkyAt(static_cast<TDateTime>(t), place), place, error, none))
            return none;
        if (step > 0) {
            const Extended secant = (error - previousError) / (t - previousT);
            if (secant > kMoonHourRate / 2 && secant < kMoonHourRate * 2)
                rate = secant;
        }
        const Extended dt = -error / rate;
        previousT = t;
        previousError = error;
        t = t + dt;
        if (std::fabs(dt) < kTolerance)
            break;
    }
    return {EventStatus::Occurs, static_cast<TDateTime>(t)};
}

// The event in the UT day [D0, D0 + 1), starting from the approximate instant guess.
SkyEvent MoonEventInDay(MoonEvent kind, TDateTime D0, Extended guess, const Place& place) {
    SkyEvent e = ConvergeMoonEvent(kind, guess, place);
    if (!e.occurs())
        return e;
    if (e.ut >= D0 && e.ut < D0 + 1)
        return e;
    // The approximate instant led to the neighbouring day's event: try the one a lunar day on.
    const Extended other = e.ut < D0 ? e.ut + kLunarDay : e.ut - kLunarDay;
    if (other < D0 - 0.1L || other >= D0 + 1.1L)
        return {EventStatus::NotThisDay, 0};
    e = ConvergeMoonEvent(kind, other, place);
    if (e.occurs() && !(e.ut >= D0 && e.ut < D0 + 1))
        return {EventStatus::NotThisDay, 0};
    return e;
}

// Approximate instant of the event in the UT day from the moon at mid-day.
Extended ApproximateInstant(MoonEvent kind, TDateTime D0, const MoonSky& noon, const Place& place) {
    Extended H0 = 0;
    if (kind != MoonEvent::Transit) {
        const Extended cosH0 = CosHourAngle(MoonStandardAltitude(noon.moon.Distance),
                                            place.latitude, noon.moon.Declination);
        H0 = cosH0 <= -1 ? 180 : cosH0 >= 1 ? 0 : ArcCosDeg(cosH0);
        if (kind == MoonEvent::Rise)
            H0 = -H0;
    }
    Extended t = D0 + 0.5L + Wrap180(H0 - noon.hourAngle) / kMoonHourRate;
    if (t < D0)
        t = t + kLunarDay;
    else if (t >= D0 + 1)
        t = t - kLunarDay;
    return t;
}

SkyEvent MoonEventOf(MoonEvent kind, TDateTime D0, const MoonSky& noon, const Place& place) {
    return MoonEventInDay(kind, D0, ApproximateInstant(kind, D0, noon, place), place);
}

} // namespace

Extended MoonStandardAltitude(Extended distance) {
    const Extended parallax = HorizontalParallax(distance);
    return 0.7275L * parallax - 0.5667L;
}

SkyEvent MoonEventTime(MoonEvent kind, UtInstant date, const Place& place) {
    const auto D0 = static_cast<TDateTime>(date.DayNumber());
    return MoonEventOf(kind, D0, MoonSkyAt(D0 + 0.5, place), place);
}

MoonEvents MoonRiseTransitSet(UtInstant date, const Place& place) {
    const auto D0 = static_cast<TDateTime>(date.DayNumber());
    const MoonSky noon = MoonSkyAt(D0 + 0.5, place);
    return {MoonEventOf(MoonEvent::Rise, D0, noon, place),
            MoonEventOf(MoonEvent::Transit, D0, noon, place),
            MoonEventOf(MoonEvent::Set, D0, noon, place)};
}

} // namespace almanix
