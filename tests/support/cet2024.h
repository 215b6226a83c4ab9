// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Central European time of 2024 as Paris keeps it: +1 h, +2 h from 31 March 01:00 UT to
// 27 October 01:00 UT.

#include "astro/timezone.h"

namespace almanix::testing {

class Cet2024 final : public TimeZone {
public:
    int OffsetAtUt(UtInstant ut) const override {
        return ut >= Ut(3, 31) && ut < Ut(10, 27) ? 7200 : 3600;
    }

private:
    static UtInstant Ut(std::uint16_t month, std::uint16_t day) {
        return UtInstant::FromCalendar({2024, month, day}, {1, 0, 0, 0});
    }
};

} // namespace almanix::testing
