// SPDX-License-Identifier: GPL-3.0-or-later
// The day model: everything the day sheet shows for one day, against its three sun events; and
// a year of sheets one after the other, as almanix-sheet --days 366 computes them.

#include <benchmark/benchmark.h>

#include "almanac/daysheet.h"
#include "ratios.h"

using namespace almanix;

namespace {

constexpr int kYearDays = 366;
const Place kParis{48 + 50 / 60.0L, -(2 + 20 / 60.0L)};
const FixedOffsetZone kSummerTime(2 * 3600);

void BM_DaySheet(benchmark::State& state) {
    const UtInstant ut = UtInstant::FromCalendar({2024, 6, 21}, {8, 0, 0, 0});
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeDaySheet(ut, kParis, kSummerTime));
}
BENCHMARK(BM_DaySheet)->Unit(benchmark::kMicrosecond);

// One iteration is one day of 2024 in turn, the sky carried from each day to the next.
void BM_DaySheetInAYear(benchmark::State& state) {
    const WallTime first = WallTime::FromCalendar({2024, 1, 1}, {0, 0, 0, 0});
    SkyCarry carry;
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeDaySheet(ToUt(first.AddDays(index), kSummerTime), kParis,
                                                 kSummerTime, DefaultRegion, &carry));
        index = (index + 1) % kYearDays;
    }
}
// Whole years, so that each day of the year weighs the same.
BENCHMARK(BM_DaySheetInAYear)->Unit(benchmark::kMicrosecond)->Iterations(4 * kYearDays);

const bool kRatios =
    bench::AddRatio("day sheet / its three sun events", "BM_DaySheet", "BM_SunDay") &&
    bench::AddRatio("day sheet in a year / day sheet alone", "BM_DaySheetInAYear/iterations:1464",
                    "BM_DaySheet");

} // namespace
