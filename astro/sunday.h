// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sun over one UT day at one place: its transit, its altitude at any moment, and the
// instants its centre crosses an altitude, every crossing found by one solver (sunrise and
// sunset, the twilights, the golden and blue hours).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "astro/place.h"
#include "astro/riseset.h"
#include "astro/skyevent.h"
#include "astro/solar.h"
#include "astro/sunsamples.h"
#include "astro/types.h"

namespace almanix {

enum class CrossingDirection : std::uint8_t { Rising, Setting };

// How far the solver corrects the approximate time of a crossing (Meeus, chapter 15).
enum class CrossingRule : std::uint8_t {
    // Corrected once, as sunrise and sunset have always been; corrected on to convergence only
    // where a second correction would move the instant by a second or more, and then no event
    // if the instant runs away meanwhile or converges outside its UT day. The approximate time
    // comes from the day's
    // declination: where that misses the altitude, there is no event.
    SingleCorrection,
    // Corrected to convergence; where the instant leaves its UT day, the crossing a day earlier
    // or later if that one falls in it. Where the day's declination misses the altitude, the
    // declination at the event's own time decides (twilights).
    Converged,
};

// Instants are fractions of a day from 0 h UT of the samples' day; the sun's places are
// interpolated over the three sampled days, on the samples' time scale.
class SunDay {
public:
    SunDay(const SunSamples& samples, const Place& place);

    TDateTime day() const { return m_samples.day; }
    const SunSamples& samples() const { return m_samples; }

    // The sun's upper transit: the approximate time corrected once; every day has one.
    Extended transit() const;
    // Geocentric altitude of the sun's centre at time m (days), degrees, no refraction.
    Extended altitudeAt(Extended m) const;
    // The sun's centre crossing the geocentric altitude h0 (degrees) in this UT day.
    SkyEvent crossing(Extended h0, CrossingDirection direction, CrossingRule rule) const;

private:
    struct Step;
    // Meeus' correction of the time m of a crossing of h0 (days): the altitude's error over its
    // rate.
    Extended correction(Extended m, Extended h0) const;
    // The next time, from the hour angle at which the declination at m reaches h0.
    Step convergingStep(Extended m, Extended h0, int sign) const;
    Step converge(Extended m, Extended h0, int sign, bool stayInDay) const;
    Step singleCorrection(Extended h0, int sign) const;
    Step convergedInDay(Extended h0, int sign) const;
    Extended approximateTime(Extended cosH0, int sign) const;
    Extended rightAscensionAt(Extended m) const;
    Extended declinationAt(Extended m) const;

    SunSamples m_samples;
    Extended m_latitude;
    Extended m_longitudeWest;
};

// A crossing of an altitude by the sun's centre.
struct AltitudeCrossing {
    TDateTime ut = 0; // UT
    CrossingDirection direction = CrossingDirection::Rising;

    bool operator==(const AltitudeCrossing&) const = default;
};

// Every crossing of the geocentric altitude h0 (degrees) by the sun's centre from the UT instant
// start to the UT instant end (excluded), found from the sun's altitudes over `days`, consecutive
// SunDays whose UT days cover that time: the altitude is split at its greatest and least, and
// each stretch that reaches h0 holds one crossing. The instant is crossing(h0, direction,
// SingleCorrection)'s where that falls in the same stretch of its UT day, so that sunrise and
// sunset keep their classic digits; otherwise the root itself, to under a millisecond.
std::vector<AltitudeCrossing> SunCrossings(std::span<const SunDay> days, Extended h0,
                                           TDateTime start, TDateTime end);

// RiseTransitSet (astro/riseset.h) without the exception: empty when the sun does not rise or set
// that day; latitude and west longitude in degrees.
std::optional<TDateTime> TryRiseTransitSet(TSolarEvent kind, TDateTime date, Extended latitude,
                                           Extended longitude);
// The same from the sun's places sampled for the day (SampleTime::Universal; other samples are
// taken again): the three events of a day can share one set.
std::optional<TDateTime> TryRiseTransitSet(TSolarEvent kind, const SunSamples& samples,
                                           Extended latitude, Extended longitude);

// Geocentric altitude of the sun's centre at the UT instant t, degrees, from the one of `days`
// whose UT day holds it (the nearest where none does).
Extended SunAltitudeOver(std::span<const SunDay> days, TDateTime t);

} // namespace almanix
