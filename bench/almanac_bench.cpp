// The day model: everything the day sheet shows for one day, against its three sun events.

#include <benchmark/benchmark.h>

#include "almanac/daysheet.h"
#include "ratios.h"

using namespace almanix;

namespace {

void BM_DaySheet(benchmark::State& state) {
    const Place paris{48 + 50 / 60.0L, -(2 + 20 / 60.0L)};
    const FixedOffsetZone summerTime(2 * 3600);
    const DateTime ut = DateTime::FromCalendar({2024, 6, 21}, {8, 0, 0, 0});
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeDaySheet(ut, paris, summerTime));
}
BENCHMARK(BM_DaySheet)->Unit(benchmark::kMicrosecond);

const bool kRatios =
    bench::AddRatio("day sheet / its three sun events", "BM_DaySheet", "BM_SunDay");

} // namespace
