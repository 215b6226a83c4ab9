// SPDX-License-Identifier: GPL-3.0-or-later
// Prints today's sunrise, solar noon and sunset in UT at Paris.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "astro/datetime.h"
#include "astro/riseset.h"

int main() {
    const std::time_t now = std::time(nullptr);
    const auto today = static_cast<double>(
        almanix::UtInstant::FromUnixMilliseconds(static_cast<std::int64_t>(now) * 1000)
            .DayNumber());
    const long double latitude = 48 + 50 / 60.0L;
    const long double longitude = -(2 + 20 / 60.0L);
    const char* names[3] = {"lever", "maxi", "coucher"};
    for (int kind = 0; kind < 3; ++kind) {
        const almanix::TSolarEvent events[3] = {almanix::seRise, almanix::seTransit,
                                                almanix::seSet};
        try {
            const double t = almanix::RiseTransitSet(events[kind], today, latitude, longitude);
            const double seconds = std::round((t - std::floor(t)) * 86400.0);
            const int s = static_cast<int>(seconds);
            std::printf("%-8s %02d:%02d:%02d UT\n", names[kind], s / 3600, s / 60 % 60, s % 60);
        } catch (const almanix::E_NoRiseSet& e) {
            std::printf("%-8s %s\n", names[kind], e.what());
        }
    }
    return 0;
}
