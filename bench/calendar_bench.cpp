// SPDX-License-Identifier: GPL-3.0-or-later
// The month calendar's marks (holidays, principal moon phases, equinoxes and solstices with
// their local days): a month of a year not seen yet, the most a page turn computes, and the
// twelve months the maximised window opens on.

#include <benchmark/benchmark.h>

#include <QDate>

#include "astro/timezone.h"
#include "ratios.h"
#include "tools/calendarmarks.h"

using namespace almanix;

namespace {

const FixedOffsetZone kWinterTime(3600);
const QDate kMarch2026(2026, 3, 1);

void BM_CalendarMonthOfNewYear(benchmark::State& state) {
    for (auto _ : state) {
        CalendarMarks marks(kWinterTime);
        marks.prepareMonth(kMarch2026);
        benchmark::DoNotOptimize(marks.find(kMarch2026));
    }
}
BENCHMARK(BM_CalendarMonthOfNewYear)->Unit(benchmark::kMillisecond);

void BM_CalendarTwelveMonths(benchmark::State& state) {
    for (auto _ : state) {
        CalendarMarks marks(kWinterTime);
        for (int i = 0; i < 12; ++i)
            marks.prepareMonth(kMarch2026.addMonths(i));
        benchmark::DoNotOptimize(marks.find(kMarch2026));
    }
}
BENCHMARK(BM_CalendarTwelveMonths)->Unit(benchmark::kMillisecond);

const bool kRatios = bench::AddRatio("twelve months / one month of a new year",
                                     "BM_CalendarTwelveMonths", "BM_CalendarMonthOfNewYear");

} // namespace
