// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/sunday.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "astro/angles.h"
#include "astro/observer.h"
#include "astro/search.h"

namespace almanix {
namespace {

// Corrections go on until one is below this, in days (under 0.01 s).
constexpr Extended kConverged = 1e-7L;
// A single correction is kept where a second would move the instant by less than this, in days
// (one second).
constexpr Extended kSecondCorrectionKept = 1.0L / 86400;
// Corrections tried before a crossing that does not settle is given up.
constexpr int kMaxSteps = 50;
// How far (days) a once-corrected time may fall outside its UT day and still be that day's
// event. Within a few hundredths of a degree of a pole the single correction runs off by days.
constexpr Extended kBeyondDay = 0.5L;

Extended Frac(Extended x) {
    return x - std::trunc(x);
}

// A time reduced to [0, 1) day: its fractional part, plus 1 where negative.
Extended InFirstDay(Extended m) {
    m = Frac(m);
    if (m < 0)
        m = m + 1;
    return m;
}

bool InDay(Extended m, int day) {
    return m >= day && m < day + 1;
}

// The altitude's greatest and least lie within this of the upper and lower transits (days).
constexpr Extended kCulminationWindow = 0.25L;
// Where the altitude at a transit is farther than this from the one sought (degrees), the
// altitude's extreme nearby is as far from it: the transit bounds the stretches.
constexpr Extended kNearAltitude = 1;
// Extremes and crossings are found to within these (days: about 1 s, and under 1 ms).
constexpr Extended kExtremumTolerance = 1e-5L;
constexpr Extended kCrossingTolerance = 1e-8L;

} // namespace

struct SunDay::Step {
    EventStatus status;
    Extended m;
};

SunDay::SunDay(const SunSamples& samples, const Place& place)
    : m_samples(samples), m_latitude(place.latitude), m_longitudeWest(place.longitudeWest()) {}

Extended SunDay::rightAscensionAt(Extended m) const {
    const TCelestialPosition* s = m_samples.sun;
    return InterpolateThreePoints(s[0].RightAscension, s[1].RightAscension, s[2].RightAscension, m);
}

Extended SunDay::declinationAt(Extended m) const {
    const TCelestialPosition* s = m_samples.sun;
    return InterpolateThreePoints(s[0].Declination, s[1].Declination, s[2].Declination, m);
}

Extended SunDay::altitudeAt(Extended m) const {
    const Extended theta = m_samples.theta0 + SiderealDegreesPerDay * m;
    const Extended delta = declinationAt(m);
    const Extended H = Wrap180(theta - m_longitudeWest - rightAscensionAt(m));
    return ArcSinDeg(SinDeg(m_latitude) * SinDeg(delta) +
                     CosDeg(m_latitude) * CosDeg(delta) * CosDeg(H));
}

Extended SunDay::correction(Extended m, Extended h0) const {
    const Extended theta = m_samples.theta0 + SiderealDegreesPerDay * m;
    const Extended alpha = rightAscensionAt(m);
    const Extended delta = declinationAt(m);
    const Extended H = Wrap180(theta - m_longitudeWest - alpha);
    const Extended h = ArcSinDeg(SinDeg(m_latitude) * SinDeg(delta) +
                                 CosDeg(m_latitude) * CosDeg(delta) * CosDeg(H));
    return (h - h0) / (360 * CosDeg(delta) * CosDeg(m_latitude) * SinDeg(H));
}

Extended SunDay::transit() const {
    const Extended m0 =
        InFirstDay((m_samples.sun[1].RightAscension + m_longitudeWest - m_samples.theta0) / 360);
    const Extended theta = m_samples.theta0 + SiderealDegreesPerDay * m0;
    const Extended H = Wrap180(theta - m_longitudeWest - rightAscensionAt(m0));
    return m0 + -H / 360;
}

SunDay::Step SunDay::convergingStep(Extended m, Extended h0, int sign) const {
    const Extended delta = declinationAt(m);
    const Extended cosH0 = CosHourAngle(h0, m_latitude, delta);
    if (!(cosH0 >= -1 && cosH0 <= 1))
        return {cosH0 < -1 ? EventStatus::AlwaysAbove : EventStatus::AlwaysBelow, m};
    const Extended H = Wrap180(m_samples.theta0 + SiderealDegreesPerDay * m - m_longitudeWest -
                               rightAscensionAt(m));
    // The sun's hour angle grows by 360 degrees a day.
    return {EventStatus::Occurs, Wrap180(sign * ArcCosDeg(cosH0) - H) / 360};
}

SunDay::Step SunDay::converge(Extended m, Extended h0, int sign, bool stayInDay) const {
    for (int step = 0; step < kMaxSteps; ++step) {
        const Step next = convergingStep(m, h0, sign);
        if (next.status != EventStatus::Occurs)
            return {next.status, m};
        m = m + next.m;
        if (stayInDay && !(m >= -kBeyondDay && m < 1 + kBeyondDay))
            return {EventStatus::NotThisDay, m};
        if (std::fabs(next.m) < kConverged)
            return {EventStatus::Occurs, m};
    }
    return {EventStatus::NotThisDay, m};
}

Extended SunDay::approximateTime(Extended cosH0, int sign) const {
    const Extended m0 =
        (m_samples.sun[1].RightAscension + m_longitudeWest - m_samples.theta0) / 360;
    return m0 + sign * ArcCosDeg(cosH0) / 360;
}

SunDay::Step SunDay::singleCorrection(Extended h0, int sign) const {
    const Extended cosH0 = CosHourAngle(h0, m_latitude, m_samples.sun[1].Declination);
    if (!(cosH0 >= -1 && cosH0 <= 1)) // also refuses the NaN of latitude +-90
        return {cosH0 < -1 ? EventStatus::AlwaysAbove : EventStatus::AlwaysBelow, 0};
    Extended m = InFirstDay(approximateTime(cosH0, sign));
    m = m + correction(m, h0);
    if (std::fabs(correction(m, h0)) < kSecondCorrectionKept) {
        if (!(m >= -kBeyondDay && m < 1 + kBeyondDay))
            return {EventStatus::NotThisDay, m};
        return {EventStatus::Occurs, m};
    }
    const Step converged = converge(m, h0, sign, true);
    if (converged.status == EventStatus::Occurs && !InDay(converged.m, 0))
        return {EventStatus::NotThisDay, converged.m};
    return converged;
}

SunDay::Step SunDay::convergedInDay(Extended h0, int sign) const {
    const TCelestialPosition& noon = m_samples.sun[1];
    const Extended cosH0 = CosHourAngle(h0, m_latitude, noon.Declination);
    // Where the day's declination misses the altitude, start from the transit and let the
    // declination at the event's own time decide.
    const Extended H0 = cosH0 < -1 ? 180 : cosH0 > 1 ? 0 : ArcCosDeg(cosH0);
    Extended m = (noon.RightAscension + m_longitudeWest - m_samples.theta0 + sign * H0) / 360;
    m = m - std::floor(m);
    Step c = converge(m, h0, sign, false);
    if (c.status == EventStatus::Occurs && !InDay(c.m, 0)) {
        c = converge(c.m < 0 ? c.m + 1 : c.m - 1, h0, sign, false);
        if (c.status == EventStatus::Occurs && !InDay(c.m, 0))
            c.status = EventStatus::NotThisDay;
    }
    return c;
}

SkyEvent SunDay::crossing(Extended h0, CrossingDirection direction, CrossingRule rule) const {
    const int sign = direction == CrossingDirection::Rising ? -1 : +1;
    const Step c = rule == CrossingRule::SingleCorrection ? singleCorrection(h0, sign)
                                                          : convergedInDay(h0, sign);
    if (c.status != EventStatus::Occurs)
        return {c.status, 0};
    return {EventStatus::Occurs, static_cast<TDateTime>(m_samples.day + c.m)};
}

std::vector<AltitudeCrossing> SunCrossings(std::span<const SunDay> days, Extended h0,
                                           TDateTime start, TDateTime end) {
    std::vector<AltitudeCrossing> crossings;
    for (const SunDay& sun : days) {
        const Extended from = std::max<Extended>(0, start - sun.day());
        const Extended to = std::min<Extended>(1, end - sun.day());
        if (!(from < to))
            continue;
        const auto above = [&sun, h0](Extended m) { return sun.altitudeAt(m) - h0; };
        const auto below = [&sun, h0](Extended m) { return h0 - sun.altitudeAt(m); };
        // The stretches between the altitude's extremes, each rising or setting throughout. The
        // extremes lie at the transits but for the declination's own change, which matters only
        // where the altitude there comes near h0: only there are they sought.
        struct Edge {
            Extended m;
            Extended f;
        };
        std::vector<Edge> edges{{from, above(from)}, {to, above(to)}};
        const Extended transit = sun.transit();
        for (int half = -3; half <= 3; ++half) {
            const bool upper = half % 2 == 0;
            Extended extreme = transit + static_cast<Extended>(half) / 2;
            if (extreme + kCulminationWindow <= from || extreme - kCulminationWindow >= to)
                continue;
            if (const Extended f = above(extreme); std::fabs(f) > kNearAltitude) {
                if (extreme > from && extreme < to)
                    edges.push_back({extreme, f});
                continue;
            }
            const Extended a = extreme - kCulminationWindow;
            const Extended b = extreme + kCulminationWindow;
            extreme = upper ? FindMaximum(above, a, b, kExtremumTolerance)
                            : FindMaximum(below, a, b, kExtremumTolerance);
            if (extreme > from && extreme < to)
                edges.push_back({extreme, above(extreme)});
        }
        std::sort(edges.begin(), edges.end(),
                  [](const Edge& x, const Edge& y) { return x.m < y.m; });
        // The classic instant of each direction, sought once.
        std::optional<SkyEvent> classic[2];
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
            const auto [a, fa] = edges[i];
            const auto [b, fb] = edges[i + 1];
            // Up means above h0; a crossing is where that changes.
            if ((fa > 0) == (fb > 0))
                continue;
            const CrossingDirection direction =
                fb > 0 ? CrossingDirection::Rising : CrossingDirection::Setting;
            std::optional<SkyEvent>& c = classic[static_cast<std::size_t>(direction)];
            if (!c)
                c = sun.crossing(h0, direction, CrossingRule::SingleCorrection);
            const Extended m = c->occurs() && c->ut - sun.day() >= a && c->ut - sun.day() <= b
                                   ? c->ut - sun.day()
                                   : FindRoot(above, a, b, fa, fb, kCrossingTolerance);
            crossings.push_back({static_cast<TDateTime>(sun.day() + m), direction});
        }
    }
    return crossings;
}

Extended SunAltitudeOver(std::span<const SunDay> days, TDateTime t) {
    const SunDay* nearest = &days.front();
    for (const SunDay& sun : days)
        if (sun.day() <= t)
            nearest = &sun;
    return nearest->altitudeAt(t - nearest->day());
}

std::optional<TDateTime> TryRiseTransitSet(TSolarEvent kind, TDateTime date, Extended latitude,
                                           Extended longitude) {
    return TryRiseTransitSet(kind, SunSamplesOfDay(date, SampleTime::Universal), latitude,
                             longitude);
}

std::optional<TDateTime> TryRiseTransitSet(TSolarEvent kind, const SunSamples& samples,
                                           Extended latitude, Extended longitude) {
    if (samples.time != SampleTime::Universal)
        return TryRiseTransitSet(kind, samples.day, latitude, longitude);
    const SunDay sun(samples, Place{latitude, -longitude});
    if (kind == seTransit)
        return static_cast<TDateTime>(samples.day + sun.transit());
    const SkyEvent event = sun.crossing(
        SunriseAltitude, kind == seRise ? CrossingDirection::Rising : CrossingDirection::Setting,
        CrossingRule::SingleCorrection);
    if (!event.occurs())
        return std::nullopt;
    return event.ut;
}

} // namespace almanix
