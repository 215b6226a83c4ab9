// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Eclipses of the sun and the moon, found from the shadows the moon and the Earth cast: the
// sun of the VSOP87 series and the moon of the lunar theory, their apparent places, both at TT = UT
// + delta T, in the frame of the true equator and equinox of date. Searched only at new and full
// moons; every instant is UT, refined to well under a second. Nothing is found past the end of
// LastSupportedDay (UT) nor more than a century ahead.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "astro/datetime.h"
#include "astro/place.h"
#include "astro/types.h"

namespace almanix {

enum class SolarEclipseKind : std::uint8_t { Partial, Annular, Total, Hybrid };
enum class LunarEclipseKind : std::uint8_t { Penumbral, Partial, Total };

// An eclipse of the sun as the whole Earth sees it.
struct SolarEclipse {
    // Hybrid when the shadow's axis meets the Earth as total at some places and annular at others;
    // total or annular too when the axis misses the Earth but the umbra's or the antumbra's edge
    // touches it (a non-central eclipse).
    SolarEclipseKind kind = SolarEclipseKind::Partial;
    UtInstant peak; // greatest eclipse: the shadow's axis nearest the Earth's centre
    // Where the eclipse is greatest: where the axis meets the Earth (geodetic degrees, east
    // longitude), or for a partial eclipse the point of the Earth nearest the axis.
    Place point{};
};

// A moment of a local eclipse of the sun.
struct EclipseContact {
    UtInstant ut;
    Extended altitude = 0; // the sun's centre seen from the place, refraction included, degrees

    bool AboveHorizon() const { return altitude > 0; }
};

// An eclipse of the sun as one place sees it.
struct LocalSolarEclipse {
    SolarEclipseKind kind = SolarEclipseKind::Partial; // partial, annular or total here
    EclipseContact partialBegin;
    std::optional<EclipseContact> centralBegin; // annular or total only
    EclipseContact peak;                        // the discs' centres nearest
    std::optional<EclipseContact> centralEnd;
    EclipseContact partialEnd;
    Extended obscuration = 0; // the fraction of the sun's disc the moon covers at the peak, 0..1
};

struct EclipsePhase {
    UtInstant start;
    UtInstant end;
};

// An eclipse of the moon by the Earth's shadow (the Earth's radius enlarged by its atmosphere).
struct LunarEclipse {
    LunarEclipseKind kind = LunarEclipseKind::Penumbral;
    UtInstant peak; // the moon's centre nearest the shadow's axis
    EclipsePhase penumbral;
    std::optional<EclipsePhase> partial; // partial and total eclipses
    std::optional<EclipsePhase> total;   // total eclipses
};

// How much of an eclipse of the moon a place sees: of its umbral phase (the partial phase, which
// holds the total one), or of the penumbral phase for an eclipse that has no other. The moon is
// up while its centre is above the horizon, refraction included, as MoonApparentAltitude has it.
enum class LunarEclipseVisibility : std::uint8_t {
    Invisible, // the moon down for the whole phase
    Partly,    // the moon up for part of it
    Visible,   // the moon up for the whole phase
};

struct LunarEclipseSeen {
    LunarEclipseVisibility visibility = LunarEclipseVisibility::Invisible;
    // The moon up during the phase, whole minutes: 0 when invisible, the phase's length when
    // visible, in between when partly (a few seconds count as one minute).
    int minutesVisible = 0;
    // The moon up at the eclipse's peak: never when invisible, always when visible.
    bool upAtPeak = false;
};

// The eclipse of the moon e as place sees it.
LunarEclipseSeen LunarEclipseSeenFrom(const LunarEclipse& e, const Place& place);

// The first eclipse of the sun whose greatest eclipse comes strictly after the UT instant after.
std::optional<SolarEclipse> NextSolarEclipse(UtInstant after);

// The first eclipse of the sun seen from place whose local peak comes strictly after the UT
// instant after; seen: the sun's centre above the horizon during some part of it.
std::optional<LocalSolarEclipse> NextSolarEclipseSeenFrom(UtInstant after, const Place& place);

// The eclipse of the sun `eclipse` (one NextSolarEclipse found) as place sees it; none where it
// is not seen, as NextSolarEclipseSeenFrom has it.
std::optional<LocalSolarEclipse> SolarEclipseSeenFrom(const SolarEclipse& eclipse,
                                                      const Place& place);

// The first eclipse of the moon whose peak comes strictly after the UT instant after.
std::optional<LunarEclipse> NextLunarEclipse(UtInstant after);

// Altitude of the moon's centre seen from place at the UT instant ut, refraction included, degrees.
Extended MoonApparentAltitude(UtInstant ut, const Place& place);
// Altitude of the moon's centre seen from place at the UT instant ut, no refraction, degrees.
Extended MoonTopocentricAltitude(UtInstant ut, const Place& place);
// The same at many UT instants within 0.6 days of the UT instant centre, from the moon's places
// at a few instants (an eclipse's track): within a few millionths of a degree.
std::vector<Extended> MoonTopocentricAltitudes(UtInstant centre, std::span<const UtInstant> uts,
                                               const Place& place);

} // namespace almanix
