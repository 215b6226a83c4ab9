#include "astro/riseset.h"

#include <cmath>

#include "astro/angles.h"

namespace almanix {
namespace {

// How far (days) a corrected time may fall outside its UT day and still be that day's event.
// Within a few hundredths of a degree of a pole the single correction runs off by days.
constexpr Extended kBeyondDay = 0.5L;

// Everything one RiseTransitSet call computes before its corrections.
struct WorkingSet {
    Extended h0;
    Extended theta0;
    Extended latitude;
    Extended longitude;
    TCelestialPosition sun[3];
};

Extended Frac(Extended x) {
    return x - std::trunc(x);
}

// Correction (fraction of a day) of the approximate time m of an event of the given kind.
Extended EventTimeCorrection(TSolarEvent kind, Extended m, const WorkingSet& w) {
    const Extended theta = w.theta0 + SiderealDegreesPerDay * m;
    const Extended alpha = InterpolateThreePoints(w.sun[0].RightAscension, w.sun[1].RightAscension,
                                                  w.sun[2].RightAscension, m);
    const Extended delta =
        InterpolateThreePoints(w.sun[0].Declination, w.sun[1].Declination, w.sun[2].Declination, m);
    const Extended H = Wrap180(theta - w.longitude - alpha);
    if (kind == seTransit)
        return -H / 360;
    const Extended h = ArcSinDeg(SinDeg(w.latitude) * SinDeg(delta) +
                                 CosDeg(w.latitude) * CosDeg(delta) * CosDeg(H));
    return (h - w.h0) / (360 * CosDeg(delta) * CosDeg(w.latitude) * SinDeg(H));
}

} // namespace

Extended InterpolateThreePoints(Extended y1, Extended y2, Extended y3, Extended n) {
    auto wrap = [](Extended d) {
        if (d > 100)
            d = d - 360;
        if (d < -100)
            d = d + 360;
        return d;
    };
    const Extended a = wrap(y2 - y1);
    const Extended b = wrap(y3 - y2);
    const Extended c = b - a;
    return y2 + (n / 2) * (a + b + n * c);
}

TDateTime RiseTransitSet(TSolarEvent kind, TDateTime date, Extended latitude, Extended longitude) {
    if (const std::optional<TDateTime> t = TryRiseTransitSet(kind, date, latitude, longitude))
        return *t;
    throw E_NoRiseSet();
}

std::optional<TDateTime> TryRiseTransitSet(TSolarEvent kind, TDateTime date, Extended latitude,
                                           Extended longitude) {
    return TryRiseTransitSet(kind, SunSamplesOfDay(date, stUniversal), latitude, longitude);
}

std::optional<TDateTime> TryRiseTransitSet(TSolarEvent kind, const TSunSamples& samples,
                                           Extended latitude, Extended longitude) {
    if (samples.Time != stUniversal)
        return TryRiseTransitSet(kind, samples.D0, latitude, longitude);
    WorkingSet w;
    w.h0 = kind == seTransit ? 0.0L : SunriseAltitude;
    w.latitude = latitude;
    w.longitude = longitude;
    const TDateTime D0 = samples.D0;
    w.theta0 = samples.Theta0;
    for (int i = 0; i < 3; ++i)
        w.sun[i] = samples.Sun[i];
    const Extended delta2 = w.sun[1].Declination;

    const Extended cosH0 = CosHourAngle(w.h0, latitude, delta2);
    if (!(cosH0 >= -1 && cosH0 <= 1)) // also refuses the NaN of latitude +-90
        return std::nullopt;
    const Extended H0 = ArcCosDeg(cosH0);

    Extended m[3];
    m[0] = (w.sun[1].RightAscension + longitude - w.theta0) / 360; // transit
    m[1] = m[0] - H0 / 360;                                        // rise
    m[2] = m[0] + H0 / 360;                                        // set
    for (Extended& x : m) {
        x = Frac(x);
        if (x < 0)
            x = x + 1;
    }
    m[0] = m[0] + EventTimeCorrection(seTransit, m[0], w);
    m[1] = m[1] + EventTimeCorrection(seRise, m[1], w);
    m[2] = m[2] + EventTimeCorrection(seSet, m[2], w);

    const Extended event = kind == seRise ? m[1] : kind == seSet ? m[2] : m[0];
    if (!(event >= -kBeyondDay && event < 1 + kBeyondDay))
        return std::nullopt;
    return static_cast<TDateTime>(D0 + event);
}

TDateTime SunriseTime(TDateTime date, Extended latitude, Extended longitude) {
    return RiseTransitSet(seRise, date, latitude, longitude);
}

TDateTime SunsetTime(TDateTime date, Extended latitude, Extended longitude) {
    return RiseTransitSet(seSet, date, latitude, longitude);
}

TDateTime SolarNoonTime(TDateTime date, Extended latitude, Extended longitude) {
    return RiseTransitSet(seTransit, date, latitude, longitude);
}

Extended CosHourAngle(Extended h0, Extended latitude, Extended declination) {
    return (SinDeg(h0) - SinDeg(latitude) * SinDeg(declination)) /
           (CosDeg(latitude) * CosDeg(declination));
}

} // namespace almanix
