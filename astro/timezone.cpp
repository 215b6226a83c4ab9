// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/timezone.h"

namespace almanix {

namespace {

// The UT instant a wall-clock time would be with the given offset.
UtInstant AtOffset(WallTime local, int offsetSeconds) {
    return UtInstant::FromMilliseconds(local.Milliseconds() - std::int64_t{offsetSeconds} * 1000);
}

} // namespace

int OffsetAtLocal(WallTime local, const TimeZone& zone) {
    // The offsets in force a day before and a day after: no zone changes twice in two days.
    const UtInstant near = AtOffset(local, 0);
    const int before = zone.OffsetAtUt(near.AddDays(-1));
    const int after = zone.OffsetAtUt(near.AddDays(1));
    const bool afterFits = zone.OffsetAtUt(AtOffset(local, after)) == after;
    const bool beforeFits = zone.OffsetAtUt(AtOffset(local, before)) == before;
    if (afterFits && beforeFits)
        return before < after ? before : after; // shown twice: the later UT instant
    if (afterFits)
        return after;
    return before; // the wall time of before, or a skipped one read with it
}

WallTime ToLocal(UtInstant ut, const TimeZone& zone) {
    return WallTime::FromMilliseconds(ut.Milliseconds() + std::int64_t{zone.OffsetAtUt(ut)} * 1000);
}

WallTime ToLocal(TDateTime ut, const TimeZone& zone) {
    return ToLocal(UtInstant::FromTDateTime(ut), zone);
}

UtInstant ToUt(WallTime local, const TimeZone& zone) {
    return AtOffset(local, OffsetAtLocal(local, zone));
}

const TimeZone& UtcZone() {
    static const FixedOffsetZone utc(0);
    return utc;
}

} // namespace almanix
