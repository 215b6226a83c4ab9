// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Local time: how far a time zone's wall clock runs ahead of UT, and the only conversions
// between UT instants and wall-clock times.

#include "astro/datetime.h"

namespace almanix {

class TimeZone {
public:
    virtual ~TimeZone() = default;
    // Seconds the wall clock is ahead of UT at the UT instant `ut` (negative west of Greenwich;
    // not always whole minutes: local mean time before the zones).
    virtual int OffsetAtUt(UtInstant ut) const = 0;
};

// The seconds the wall clock is ahead of UT when it shows `local`. A wall time shown twice
// (clocks set back) is taken at its later showing; a wall time that is skipped (clocks set
// forward) is read with the offset of before the change, so it falls after it (02:30 on the
// night summer time begins in Paris is 01:30 UT, 03:30 on the wall clock).
int OffsetAtLocal(WallTime local, const TimeZone& zone);

// The wall-clock time of the UT instant `ut`.
WallTime ToLocal(UtInstant ut, const TimeZone& zone);
// The wall-clock time of a UT instant counted as a TDateTime, to the millisecond.
WallTime ToLocal(TDateTime ut, const TimeZone& zone);
// The UT instant of the wall-clock time `local`, by the rule of OffsetAtLocal.
UtInstant ToUt(WallTime local, const TimeZone& zone);

// A zone whose clock keeps one offset for ever; UtcZone() for none.
class FixedOffsetZone final : public TimeZone {
public:
    explicit constexpr FixedOffsetZone(int offsetSeconds) : m_offset(offsetSeconds) {}
    int OffsetAtUt(UtInstant) const override { return m_offset; }

private:
    int m_offset;
};

const TimeZone& UtcZone();

} // namespace almanix
