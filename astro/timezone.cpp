// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/timezone.h"

namespace almanix {

int OffsetAtLocal(DateTime local, const TimeZone& zone) {
    // The offsets in force a day before and a day after: no zone changes twice in two days.
    const int before = zone.OffsetAtUt(local.AddDays(-1));
    const int after = zone.OffsetAtUt(local.AddDays(1));
    const bool afterFits = zone.OffsetAtUt(local.AddSeconds(-after)) == after;
    const bool beforeFits = zone.OffsetAtUt(local.AddSeconds(-before)) == before;
    if (afterFits && beforeFits)
        return before < after ? before : after; // shown twice: the later UT instant
    if (afterFits)
        return after;
    return before; // the wall time of before, or a skipped one read with it
}

DateTime ToLocal(DateTime ut, const TimeZone& zone) {
    return ut.AddSeconds(zone.OffsetAtUt(ut));
}

DateTime ToUt(DateTime local, const TimeZone& zone) {
    return local.AddSeconds(-OffsetAtLocal(local, zone));
}

const TimeZone& UtcZone() {
    static const FixedOffsetZone utc(0);
    return utc;
}

} // namespace almanix
