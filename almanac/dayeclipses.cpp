// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/dayeclipses.h"

namespace almanix {
namespace {

// A found eclipse still ahead, or one to search for.
template <class Eclipse, class Peak, class Search>
void Keep(std::optional<Eclipse>& kept, bool valid, UtInstant after, Peak peak, Search search) {
    if (!(valid && kept && peak(*kept) > after))
        kept = search();
}

} // namespace

DayEclipses CarriedEclipses(EclipseCarry& carry, UtInstant after, const Place& place) {
    const bool ordered = carry.filled && !(after < carry.after);
    const bool samePlace = ordered && carry.place == place;
    DayEclipses& e = carry.eclipses;
    Keep(
        e.solar, ordered, after, [](const SolarEclipse& s) { return s.peak; },
        [&] { return NextSolarEclipse(after); });
    Keep(
        e.solarHere, samePlace, after, [](const LocalSolarEclipse& s) { return s.peak.ut; },
        [&] { return NextSolarEclipseSeenFrom(after, place); });
    const bool lunarKept = ordered && e.lunar && e.lunar->peak > after;
    Keep(
        e.lunar, ordered, after, [](const LunarEclipse& s) { return s.peak; },
        [&] { return NextLunarEclipse(after); });
    if (!(lunarKept && samePlace))
        e.lunarSeen = e.lunar ? LunarEclipseSeenFrom(*e.lunar, place) : LunarEclipseSeen{};
    carry.filled = true;
    carry.after = after;
    carry.place = place;
    return e;
}

} // namespace almanix
