// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar/eclipses.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/deltat.h"
#include "astro/observer.h"
#include "astro/search.h"
#include "astro/solar.h"
#include "lunar/lunarposition.h"
#include "lunar/moonphases.h"

namespace almanix {
namespace {

// Radii, km: the sun (IAU nominal), the moon (mean), the Earth (mean), and the Earth's shadow
// radius, the Earth's enlarged by the atmosphere's darkening of the umbra.
constexpr Extended kSunRadius = 695700.0L;
constexpr Extended kMoonRadius = 1737.4L;
constexpr Extended kEarthMeanRadius = 6371.0L;
constexpr Extended kEarthShadowRadius = kEarthMeanRadius + 88.0L;
// The Earth's polar radius over its equatorial one (flattening 1/298.257).
constexpr Extended kEarthAxisRatio = 1 - 1 / 298.257L;
// No eclipse is possible at a syzygy where the moon's ecliptic latitude is larger, degrees.
constexpr Extended kMaxSyzygyLatitude = 1.8L;
// Half-widths, days: around a syzygy for its eclipse's peak, around the peak for the contacts
// of the partial (and penumbral) phases and for those of the total or annular phase.
constexpr Extended kPeakWindow = 0.2L;
constexpr Extended kPartialWindow = 0.2L;
constexpr Extended kCentralWindow = 0.01L;
// Instants are refined to this, days.
constexpr Extended kTimeTolerance = 0.05L / 86400;
// Step of the sun's altitude checks over a local eclipse, days.
constexpr Extended kAltitudeStep = 10.0L / 1440;
// Points along the shadow axis' track on the Earth where a central eclipse's kind is checked.
constexpr int kTrackSamples = 24;
// How far ahead a search goes, days.
constexpr Extended kSearchSpan = 100 * 365.25L;

struct Vec {
    Extended x = 0;
    Extended y = 0;
    Extended z = 0;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator*(Extended k, Vec a) {
    return {k * a.x, k * a.y, k * a.z};
}
Extended Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Extended Length(Vec a) {
    return std::sqrt(Dot(a, a));
}

// Unit vector of longitude and latitude lon, lat (degrees) in a frame.
Vec Direction(Extended lon, Extended lat) {
    return {CosDeg(lat) * CosDeg(lon), CosDeg(lat) * SinDeg(lon), SinDeg(lat)};
}

// The geocentric sun and moon as they appear (the sun's aberration too), km, true equator of date.
struct Bodies {
    Vec sun;
    Vec moon;
};

// The sun's apparent geocentric place, km, true equator of date, at the TT instant tt.
Vec SunAt(TDateTime tt) {
    TCelestialPosition sun;
    SolarPosition(sun, tt);
    return sun.Distance * Direction(sun.RightAscension, sun.Declination);
}

// The moon's apparent geocentric place, km, true equator of date, at the TT instant tt.
Vec MoonAt(TDateTime tt) {
    TCelestialPosition moon;
    LunarPosition(moon, tt);
    return moon.Distance * Direction(moon.RightAscension, moon.Declination);
}

// The sun's and the moon's places and the sidereal time over the span of an eclipse around a
// syzygy, from a few full computations: the sun by quadratic interpolation, the moon by a
// polynomial through kMoonNodes places, the sidereal time at its mean rate.
class Track {
public:
    // With the sun's places, or the moon's alone.
    enum class Content : unsigned char { SunAndMoon, MoonOnly };

    explicit Track(TDateTime centre, Content content = Content::SunAndMoon)
        : m_centre(centre), m_siderealTime(ApparentSiderealTime(centre)) {
        if (content == Content::SunAndMoon)
            for (int i = 0; i < 3; ++i)
                m_sun[i] = SunAt(Dynamical(centre + (i - 1) * kSpan));
        for (int i = 0; i < kMoonNodes; ++i)
            m_moon[i] = MoonAt(Dynamical(centre + MoonNode(i)));
    }

    Vec Sun(TDateTime ut) const {
        const Extended s = (ut - m_centre) / kSpan;
        return s * (s - 1) / 2 * m_sun[0] + (1 - s) * (1 + s) * m_sun[1] +
               s * (s + 1) / 2 * m_sun[2];
    }

    // Barycentric Lagrange interpolation on equally spaced nodes.
    Vec Moon(TDateTime ut) const {
        const Extended x = ut - m_centre;
        Vec sum;
        Extended weights = 0;
        Extended binomial = 1; // C(n, i), n = kMoonNodes - 1
        for (int i = 0; i < kMoonNodes; ++i) {
            const Extended d = x - MoonNode(i);
            if (d == 0)
                return m_moon[i];
            const Extended w = (i % 2 ? -binomial : binomial) / d;
            sum = sum + w * m_moon[i];
            weights += w;
            binomial = binomial * (kMoonNodes - 1 - i) / (i + 1);
        }
        return (1 / weights) * sum;
    }

    Bodies At(TDateTime ut) const { return {Sun(ut), Moon(ut)}; }

    // Apparent sidereal time at Greenwich, degrees (not reduced), at the UT instant ut.
    Extended SiderealTime(TDateTime ut) const {
        return m_siderealTime + kSiderealRate * (ut - m_centre);
    }

private:
    // Half the span covered, days; the moon's nodes; the sidereal day's rate, degrees per day.
    static constexpr Extended kSpan = 0.6L;
    static constexpr int kMoonNodes = 13;
    static constexpr Extended kSiderealRate = 360.98564736629L;

    static Extended MoonNode(int i) {
        return kSpan * (2 * i - (kMoonNodes - 1)) / (kMoonNodes - 1);
    }
    static TDateTime Dynamical(Extended ut) {
        return UniversalToDynamical(static_cast<TDateTime>(ut));
    }

    TDateTime m_centre;
    Extended m_siderealTime;
    Vec m_sun[3];
    Vec m_moon[kMoonNodes];
};

// A body's shadow at target (position relative to the body, km), the light running along dir
// (from the sun to the body): the distance r from the shadow's axis and the radii of the umbra
// k (negative beyond its tip: the antumbra) and of the penumbra p there, km.
struct Shadow {
    Extended r;
    Extended k;
    Extended p;
};

Shadow CastShadow(Extended bodyRadius, Vec target, Vec dir) {
    const Extended u = Dot(dir, target) / Dot(dir, dir);
    const Extended r = Length(u * dir - target);
    const Extended k = kSunRadius - (1 + u) * (kSunRadius - bodyRadius);
    const Extended p = -kSunRadius + (1 + u) * (kSunRadius + bodyRadius);
    return {r, k, p};
}

Shadow EarthShadow(const Bodies& b) {
    return CastShadow(kEarthShadowRadius, b.moon, -1 * b.sun);
}

Shadow MoonShadow(const Bodies& b, Vec observer) {
    return CastShadow(kMoonRadius, observer - b.moon, b.moon - b.sun);
}

// The place's position, km, and its zenith, true equator of date, at the apparent sidereal
// time at Greenwich siderealTime (degrees).
struct Observer {
    Vec position;
    Vec zenith;
};

Observer ObserverAt(const Place& place, Extended siderealTime) {
    const Extended lst = siderealTime + place.longitude;
    // Sine and cosine rather than the tangent, which has no sign at a pole.
    const Extended u = ArcTan2Deg(kEarthAxisRatio * SinDeg(place.latitude), CosDeg(place.latitude));
    const Extended rhoCos = CosDeg(u);
    const Extended rhoSin = kEarthAxisRatio * SinDeg(u);
    return {EarthEquatorialRadius * Vec{rhoCos * CosDeg(lst), rhoCos * SinDeg(lst), rhoSin},
            Direction(lst, place.latitude)};
}

Extended TopocentricAltitude(Vec body, const Observer& o) {
    const Vec topocentric = body - o.position;
    return ArcSinDeg(Dot(topocentric, o.zenith) / Length(topocentric));
}

Extended ApparentAltitude(Vec body, const Observer& o) {
    return Refracted(TopocentricAltitude(body, o));
}

// Instant in [a, b] (UT days) where f is least, f having one minimum there.
TDateTime Minimize(const std::function<Extended(TDateTime)>& f, Extended a, Extended b) {
    return static_cast<TDateTime>(FindMinimum(
        [&f](Extended t) { return f(static_cast<TDateTime>(t)); }, a, b, kTimeTolerance));
}

// Instant in [a, b] (UT days) where f changes sign, or none when f has the same sign at both
// ends.
std::optional<TDateTime> Crossing(const std::function<Extended(TDateTime)>& f, Extended a,
                                  Extended b) {
    const auto g = [&f](Extended t) { return f(static_cast<TDateTime>(t)); };
    const Extended fa = g(a);
    const Extended fb = g(b);
    if ((fa > 0) == (fb > 0))
        return std::nullopt;
    return static_cast<TDateTime>(FindRoot(g, a, b, fa, fb, kTimeTolerance));
}

// The begin and end of a phase, UT.
struct Span {
    TDateTime start = 0;
    TDateTime end = 0;
};

UtInstant Ut(TDateTime ut) {
    return UtInstant::FromTDateTime(ut);
}

EclipsePhase PhaseOf(const Span& span) {
    return {Ut(span.start), Ut(span.end)};
}

// The begin and end, around peak, of the phase where inside(t) > 0, within window days.
std::optional<Span> PhaseAround(const std::function<Extended(TDateTime)>& inside, TDateTime peak,
                                Extended window) {
    const auto start = Crossing(inside, peak - window, peak);
    const auto end = Crossing(inside, peak, peak + window);
    if (!start || !end)
        return std::nullopt;
    return Span{*start, *end};
}

TDateTime SearchLimit(UtInstant after) {
    const TDateTime lastInstant = JDToDateTime(
        GregorianCalendarToJD(LastSupportedDay.year, LastSupportedDay.month, LastSupportedDay.day) +
        1);
    return std::min(lastInstant, static_cast<TDateTime>(after.ToTDateTime() + kSearchSpan));
}

// The lunations of Meeus (Astronomical Algorithms, 2nd ed., chapters 49 and 54): lunation k's
// mean new moon (k + 0.5: its mean full moon), JDE, and the moon's argument of latitude then,
// degrees; no eclipse where |sin F| is larger than the book's 0.36, given a margin here.
constexpr Extended kMeanNewMoonOrigin = 2451550.09766L;
constexpr Extended kMeanSynodicMonth = 29.530588861L;
constexpr Extended kLunationsPerCentury = 1236.85L;
constexpr Extended kMaxSinF = 0.40L;
// The lunation (year 3000) after which the syzygy's instant is refined, by so many steps, along
// the elongation's mean rate, degrees per day.
constexpr Extended kSyzygyStepsFrom = 12368;
constexpr int kSyzygySteps = 3;
constexpr Extended kElongationRate = 360 / kMeanSynodicMonth;

Extended MeanSyzygyJDE(Extended k) {
    const Extended T = k / kLunationsPerCentury;
    return kMeanNewMoonOrigin + kMeanSynodicMonth * k +
           T * T * (0.00015437L + T * (-0.000000150L + T * 0.00000000073L));
}

Extended MeanArgumentOfLatitude(Extended k) {
    const Extended T = k / kLunationsPerCentury;
    return 160.7108L + 390.67050284L * k - 0.0016118L * T * T - 0.00000227L * T * T * T;
}

// Lunation k's new moon (k + 0.5: its full moon), JDE, from the mean one and the periodic terms
// of Meeus (Astronomical Algorithms, 2nd ed., chapter 49) down to 0.0001 day: within five minutes
// of the lunar theory's from 1583 to 3000, drifting to three hours by 9999.
Extended SyzygyJDE(Extended k, bool full) {
    const Extended T = k / kLunationsPerCentury;
    const Extended E = 1 - 0.002516L * T - 0.0000074L * T * T;
    const Extended M = 2.5534L + 29.10535670L * k - 0.0000014L * T * T;
    const Extended Mp =
        201.5643L + 385.81693528L * k + T * T * (0.0107582L + T * (0.00001238L - T * 0.000000058L));
    const Extended F = MeanArgumentOfLatitude(k);
    const Extended Om = 124.7746L - 1.56375588L * k + 0.0020672L * T * T;
    Extended c = (full ? -0.40614L : -0.40720L) * SinDeg(Mp) +
                 (full ? 0.17302L : 0.17241L) * E * SinDeg(M) +
                 (full ? 0.01614L : 0.01608L) * SinDeg(2 * Mp) +
                 (full ? 0.01043L : 0.01039L) * SinDeg(2 * F) +
                 (full ? 0.00734L : 0.00739L) * E * SinDeg(Mp - M) -
                 (full ? 0.00515L : 0.00514L) * E * SinDeg(Mp + M) +
                 (full ? 0.00209L : 0.00208L) * E * E * SinDeg(2 * M);
    c += -0.00111L * SinDeg(Mp - 2 * F) - 0.00057L * SinDeg(Mp + 2 * F) +
         0.00056L * E * SinDeg(2 * Mp + M) - 0.00042L * SinDeg(3 * Mp) +
         0.00042L * E * SinDeg(M + 2 * F) + 0.00038L * E * SinDeg(M - 2 * F) -
         0.00024L * E * SinDeg(2 * Mp - M) - 0.00017L * SinDeg(Om);
    return MeanSyzygyJDE(k) + c;
}

// Calls visit with the UT instant of each new (or full) moon near a node, from the last one
// whose eclipse could still peak after `after` to limit, until it returns true.
template <class Visit>
void ForEachSyzygy(PrincipalPhase phase, TDateTime after, TDateTime limit, Visit visit) {
    const bool full = phase == PrincipalPhase::FullMoon;
    const Extended half = full ? 0.5L : 0;
    for (Extended k =
             std::floor((DateTimeToJD(after) - kMeanNewMoonOrigin) / kMeanSynodicMonth) - 1 + half;
         ; k += 1) {
        const TDateTime mean = DynamicalToUniversal(JDToDateTime(MeanSyzygyJDE(k)));
        if (mean > limit + 2)
            return;
        if (std::fabs(SinDeg(MeanArgumentOfLatitude(k))) > kMaxSinF)
            continue;
        TDateTime syzygy = DynamicalToUniversal(JDToDateTime(SyzygyJDE(k, full)));
        // After 3000, steps along the theories' elongation bring it back within minutes.
        for (int step = 0; step < kSyzygySteps && k > kSyzygyStepsFrom; ++step)
            syzygy -= static_cast<TDateTime>(Wrap180(MoonElongationAt(syzygy) - (full ? 180 : 0)) /
                                             kElongationRate);
        // An eclipse peaks within kPeakWindow of its syzygy, a local one within kPartialWindow
        // more.
        if (syzygy + kPeakWindow + kPartialWindow < after)
            continue;
        if (syzygy < limit && visit(syzygy))
            return;
    }
}

TDateTime ToMinute(TDateTime t) {
    return std::round(t * 1440) / 1440;
}

bool FarFromNode(TDateTime syzygy) {
    TCelestialPosition moon;
    LunarPosition(moon, UniversalToDynamical(syzygy));
    return std::fabs(moon.EclipticLatitude) > kMaxSyzygyLatitude;
}

// Where the shadow's axis (through m along dir) first meets the Earth's ellipsoid, or none; with
// grazing, the point where it passes nearest the ellipsoid's surface when it misses it.
std::optional<Vec> AxisOnEarth(Vec m, Vec dir, bool grazing = false) {
    // In a frame where the ellipsoid is a sphere of the equatorial radius.
    const Vec ms{m.x, m.y, m.z / kEarthAxisRatio};
    const Vec ds{dir.x, dir.y, dir.z / kEarthAxisRatio};
    const Extended a = Dot(ds, ds);
    const Extended b = 2 * Dot(ms, ds);
    const Extended c = Dot(ms, ms) - EarthEquatorialRadius * EarthEquatorialRadius;
    const Extended disc = b * b - 4 * a * c;
    if (disc < 0 && !grazing)
        return std::nullopt;
    const Extended s = (-b - std::sqrt(std::max(disc, 0.0L))) / (2 * a);
    return m + s * dir;
}

// The point of the ellipsoid's surface nearest v (a point off the Earth near its surface), km.
Vec SurfaceBelow(Vec v) {
    const Vec scaled{v.x, v.y, v.z / kEarthAxisRatio};
    const Vec onSphere = (EarthEquatorialRadius / Length(scaled)) * scaled;
    return {onSphere.x, onSphere.y, onSphere.z * kEarthAxisRatio};
}

// Geodetic place of a point on (or near) the ellipsoid at the UT instant ut.
Place PlaceOf(Vec v, TDateTime ut) {
    const Extended horizontal = std::hypot(v.x, v.y);
    Place p;
    p.latitude = ArcTanDeg(v.z / (kEarthAxisRatio * kEarthAxisRatio * horizontal));
    p.longitude = Wrap180(ArcTan2Deg(v.y, v.x) - ApparentSiderealTime(ut));
    return p;
}

// Umbra radius, km, where the axis meets (or grazes) the Earth at ut: > 0 total, < 0 annular.
Extended CentralUmbra(const Track& track, TDateTime ut) {
    const Bodies b = track.At(ut);
    return MoonShadow(b, *AxisOnEarth(b.moon, b.moon - b.sun, true)).k;
}

struct SolarCandidate {
    SolarEclipse eclipse;
    TDateTime peak; // eclipse.peak before its rounding to the millisecond
    Track track;
};

// The eclipse of the sun at the new moon newMoon (UT), if there is one.
std::optional<SolarCandidate> SolarEclipseAt(TDateTime newMoon) {
    if (FarFromNode(newMoon))
        return std::nullopt;
    // The window's centre to the minute, so that the same new moon found again gives the same peak.
    const TDateTime centre = ToMinute(newMoon);
    const Track track(centre);
    const auto axisDistance = [&](TDateTime t) {
        const Bodies b = track.At(t);
        return MoonShadow(b, Vec{}).r;
    };
    const TDateTime peak = Minimize(axisDistance, centre - kPeakWindow, centre + kPeakWindow);
    const Bodies b = track.At(peak);
    const Shadow s = MoonShadow(b, Vec{});
    if (s.r >= s.p + kEarthMeanRadius)
        return std::nullopt;
    SolarEclipse e;
    e.peak = Ut(peak);
    const auto ground = AxisOnEarth(b.moon, b.moon - b.sun);
    if (!ground) {
        const Vec axisPoint =
            b.moon + (Dot(-1 * b.moon, b.moon - b.sun) / Dot(b.moon - b.sun, b.moon - b.sun)) *
                         (b.moon - b.sun);
        e.point = PlaceOf(axisPoint, peak);
        // The axis misses the Earth, yet the edge of the umbra (total) or of the antumbra
        // (annular) may still touch it where the Earth comes nearest the axis.
        const Shadow edge = MoonShadow(b, SurfaceBelow(*AxisOnEarth(b.moon, b.moon - b.sun, true)));
        if (edge.r < std::fabs(edge.k))
            e.kind = edge.k > 0 ? SolarEclipseKind::Total : SolarEclipseKind::Annular;
        return SolarCandidate{e, peak, track};
    }
    e.point = PlaceOf(*ground, peak);
    const bool total = MoonShadow(b, *ground).k > 0;
    e.kind = total ? SolarEclipseKind::Total : SolarEclipseKind::Annular;
    // The other kind anywhere along the axis' track, from where it enters the Earth to where it
    // leaves it, makes the eclipse hybrid.
    const auto onEarth = [&](TDateTime t) {
        const Bodies at = track.At(t);
        const Vec dir = at.moon - at.sun;
        const Vec ms{at.moon.x, at.moon.y, at.moon.z / kEarthAxisRatio};
        const Vec ds{dir.x, dir.y, dir.z / kEarthAxisRatio};
        const Extended projection = Dot(ms, ds) / Dot(ds, ds);
        return EarthEquatorialRadius - Length(ms - projection * ds);
    };
    if (const auto path = PhaseAround(onEarth, peak, kPartialWindow)) {
        for (int i = 0; i <= kTrackSamples; ++i) {
            const Extended t = path->start + (path->end - path->start) * i / kTrackSamples;
            if ((CentralUmbra(track, static_cast<TDateTime>(t)) > 0) != total) {
                e.kind = SolarEclipseKind::Hybrid;
                break;
            }
        }
    }
    return SolarCandidate{e, peak, track};
}

// The eclipse as place sees it, whether the sun is up or not.
std::optional<LocalSolarEclipse> LocalCircumstances(const SolarCandidate& c, const Place& place) {
    const auto shadowAt = [&](TDateTime t) {
        return MoonShadow(c.track.At(t), ObserverAt(place, c.track.SiderealTime(t)).position);
    };
    const auto contact = [&](TDateTime t) {
        return EclipseContact{
            Ut(t), ApparentAltitude(c.track.Sun(t), ObserverAt(place, c.track.SiderealTime(t)))};
    };
    const TDateTime peak = Minimize([&](TDateTime t) { return shadowAt(t).r; },
                                    c.peak - kPartialWindow, c.peak + kPartialWindow);
    const Shadow s = shadowAt(peak);
    if (s.r >= s.p)
        return std::nullopt;
    const auto partial = PhaseAround(
        [&](TDateTime t) {
            const Shadow h = shadowAt(t);
            return h.p - h.r;
        },
        peak, kPartialWindow);
    if (!partial)
        return std::nullopt;
    LocalSolarEclipse e;
    e.partialBegin = contact(partial->start);
    e.peak = contact(peak);
    e.partialEnd = contact(partial->end);
    if (s.r < std::fabs(s.k)) {
        e.kind = s.k > 0 ? SolarEclipseKind::Total : SolarEclipseKind::Annular;
        const auto central = PhaseAround(
            [&](TDateTime t) {
                const Shadow h = shadowAt(t);
                return std::fabs(h.k) - h.r;
            },
            peak, kCentralWindow);
        if (central) {
            e.centralBegin = contact(central->start);
            e.centralEnd = contact(central->end);
        }
    }
    if (e.kind == SolarEclipseKind::Total) {
        e.obscuration = 1;
        return e;
    }
    // The overlap of the two discs (radii a, b, centres c apart, radians) over the sun's.
    const Bodies b = c.track.At(peak);
    const Vec o = ObserverAt(place, c.track.SiderealTime(peak)).position;
    const Vec toSun = b.sun - o;
    const Vec toMoon = b.moon - o;
    const Extended ra = std::asin(kSunRadius / Length(toSun));
    const Extended rb = std::asin(kMoonRadius / Length(toMoon));
    const Extended d =
        std::acos(std::clamp(Dot(toSun, toMoon) / (Length(toSun) * Length(toMoon)), -1.0L, 1.0L));
    Extended overlap;
    if (d >= ra + rb) {
        overlap = 0;
    } else if (d <= std::fabs(ra - rb)) {
        overlap = Pi * std::min(ra, rb) * std::min(ra, rb);
    } else {
        overlap = ra * ra * std::acos((d * d + ra * ra - rb * rb) / (2 * d * ra)) +
                  rb * rb * std::acos((d * d + rb * rb - ra * ra) / (2 * d * rb)) -
                  std::sqrt((-d + ra + rb) * (d + ra - rb) * (d - ra + rb) * (d + ra + rb)) / 2;
    }
    e.obscuration = std::min(overlap / (Pi * ra * ra), 1.0L);
    return e;
}

bool SunUpDuring(const LocalSolarEclipse& e, const Place& place, const Track& track) {
    const TDateTime end = e.partialEnd.ut.ToTDateTime();
    for (Extended t = e.partialBegin.ut.ToTDateTime(); t < end; t += kAltitudeStep) {
        const auto ut = static_cast<TDateTime>(t);
        if (ApparentAltitude(track.Sun(ut), ObserverAt(place, track.SiderealTime(ut))) > 0)
            return true;
    }
    return e.partialEnd.AboveHorizon();
}

} // namespace

std::optional<SolarEclipse> NextSolarEclipse(UtInstant after) {
    std::optional<SolarEclipse> found;
    const TDateTime limit = SearchLimit(after);
    ForEachSyzygy(PrincipalPhase::NewMoon, after.ToTDateTime(), limit, [&](TDateTime newMoon) {
        const auto c = SolarEclipseAt(newMoon);
        if (c && c->eclipse.peak > after && c->peak < limit)
            found = c->eclipse;
        return found.has_value();
    });
    return found;
}

std::optional<LocalSolarEclipse> NextSolarEclipseSeenFrom(UtInstant after, const Place& place) {
    std::optional<LocalSolarEclipse> found;
    const TDateTime limit = SearchLimit(after);
    ForEachSyzygy(PrincipalPhase::NewMoon, after.ToTDateTime(), limit, [&](TDateTime newMoon) {
        const auto c = SolarEclipseAt(newMoon);
        if (!c)
            return false;
        const auto local = LocalCircumstances(*c, place);
        if (local && local->peak.ut > after && local->peak.ut.ToTDateTime() < limit &&
            SunUpDuring(*local, place, c->track))
            found = local;
        return found.has_value();
    });
    return found;
}

std::optional<LocalSolarEclipse> SolarEclipseSeenFrom(const SolarEclipse& eclipse,
                                                      const Place& place) {
    std::optional<LocalSolarEclipse> found;
    const TDateTime peak = eclipse.peak.ToTDateTime();
    ForEachSyzygy(PrincipalPhase::NewMoon, peak - 1, peak + 1, [&](TDateTime newMoon) {
        const auto c = SolarEclipseAt(newMoon);
        if (!c || c->eclipse.peak != eclipse.peak)
            return false;
        const auto local = LocalCircumstances(*c, place);
        if (local && SunUpDuring(*local, place, c->track))
            found = local;
        return true;
    });
    return found;
}

std::optional<LunarEclipse> NextLunarEclipse(UtInstant after) {
    std::optional<LunarEclipse> found;
    const TDateTime limit = SearchLimit(after);
    ForEachSyzygy(PrincipalPhase::FullMoon, after.ToTDateTime(), limit, [&](TDateTime fullMoon) {
        if (FarFromNode(fullMoon))
            return false;
        const TDateTime centre = ToMinute(fullMoon);
        const Track track(centre);
        const auto shadowAt = [&](TDateTime t) { return EarthShadow(track.At(t)); };
        const TDateTime peak = Minimize([&](TDateTime t) { return shadowAt(t).r; },
                                        centre - kPeakWindow, centre + kPeakWindow);
        const Shadow s = shadowAt(peak);
        if (s.r >= s.p + kMoonRadius || !(Ut(peak) > after) || !(peak < limit))
            return false;
        const auto penumbral = PhaseAround(
            [&](TDateTime t) {
                const Shadow h = shadowAt(t);
                return h.p + kMoonRadius - h.r;
            },
            peak, kPartialWindow);
        if (!penumbral)
            return false;
        LunarEclipse e;
        e.peak = Ut(peak);
        e.penumbral = PhaseOf(*penumbral);
        const auto partial = PhaseAround(
            [&](TDateTime t) {
                const Shadow h = shadowAt(t);
                return h.k + kMoonRadius - h.r;
            },
            peak, kPartialWindow);
        if (partial) {
            e.partial = PhaseOf(*partial);
            e.kind = LunarEclipseKind::Partial;
            const auto total = PhaseAround(
                [&](TDateTime t) {
                    const Shadow h = shadowAt(t);
                    return h.k - kMoonRadius - h.r;
                },
                peak, kPartialWindow);
            if (total) {
                e.total = PhaseOf(*total);
                e.kind = LunarEclipseKind::Total;
            }
        }
        found = e;
        return true;
    });
    return found;
}

LunarEclipseSeen LunarEclipseSeenFrom(const LunarEclipse& e, const Place& place) {
    const Track track(e.peak.ToTDateTime(), Track::Content::MoonOnly);
    const auto altitude = [&](TDateTime t) {
        return ApparentAltitude(track.Moon(t), ObserverAt(place, track.SiderealTime(t)));
    };
    const EclipsePhase phase = e.partial.value_or(e.penumbral);
    const TDateTime start = phase.start.ToTDateTime();
    const TDateTime end = phase.end.ToTDateTime();
    // The moon's time up, days: its rise or set between two samples found where it comes.
    Extended up = 0;
    bool everDown = false;
    TDateTime from = start;
    Extended fromAltitude = altitude(from);
    while (from < end) {
        const TDateTime to = std::min(static_cast<TDateTime>(from + kAltitudeStep), end);
        const Extended toAltitude = altitude(to);
        everDown = everDown || !(fromAltitude > 0) || !(toAltitude > 0);
        if ((fromAltitude > 0) != (toAltitude > 0)) {
            const TDateTime crossing = Crossing(altitude, from, to).value_or(to);
            up += fromAltitude > 0 ? crossing - from : to - crossing;
        } else if (fromAltitude > 0) {
            up += to - from;
        }
        from = to;
        fromAltitude = toAltitude;
    }
    LunarEclipseSeen seen;
    seen.upAtPeak = altitude(e.peak.ToTDateTime()) > 0;
    const int phaseMinutes = static_cast<int>(std::lround(
        static_cast<double>(phase.end.Milliseconds() - phase.start.Milliseconds()) / 60'000));
    // Visible implies the moon up at the peak, and up at the peak partly visible at least.
    if (!everDown && seen.upAtPeak) {
        seen.visibility = LunarEclipseVisibility::Visible;
        seen.minutesVisible = phaseMinutes;
    } else if (up > 0 || seen.upAtPeak) {
        seen.visibility = LunarEclipseVisibility::Partly;
        seen.minutesVisible =
            std::clamp(static_cast<int>(std::lround(up * 1440)), 1, std::max(phaseMinutes - 1, 1));
    }
    return seen;
}

Extended MoonApparentAltitude(UtInstant ut, const Place& place) {
    return Refracted(MoonTopocentricAltitude(ut, place));
}

Extended MoonTopocentricAltitude(UtInstant ut, const Place& place) {
    const TDateTime t = ut.ToTDateTime();
    return TopocentricAltitude(MoonAt(UniversalToDynamical(t)),
                               ObserverAt(place, ApparentSiderealTime(t)));
}

std::vector<Extended> MoonTopocentricAltitudes(UtInstant centre, std::span<const UtInstant> uts,
                                               const Place& place) {
    const Track track(centre.ToTDateTime(), Track::Content::MoonOnly);
    std::vector<Extended> altitudes;
    altitudes.reserve(uts.size());
    for (const UtInstant at : uts) {
        const TDateTime ut = at.ToTDateTime();
        altitudes.push_back(
            TopocentricAltitude(track.Moon(ut), ObserverAt(place, track.SiderealTime(ut))));
    }
    return altitudes;
}

} // namespace almanix
