// SPDX-License-Identifier: GPL-3.0-or-later
// The sky of the day: one call of each function, and a year of days as a day sheet would ask
// for them (phases carried from day to day, seasons once a year).

#include <benchmark/benchmark.h>

#include "almanac/sunofday.h"
#include "astro/calendar.h"
#include "astro/deltat.h"
#include "astro/riseset.h"
#include "astro/seasons.h"
#include "astro/twilight.h"
#include "lunar/moonphases.h"
#include "lunar/moonriseset.h"
#include "ratios.h"

using namespace almanix;

namespace {

constexpr double kDay = 45464;      // 2024-06-21
constexpr double kFirstDay = 45292; // 2024-01-01
constexpr int kYearDays = 366;
constexpr Place kPlace{48.833333L, 2.333333L};

void BM_DeltaT(benchmark::State& state) {
    double t = kDay;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DeltaT(t));
        t += 1e-9;
    }
}
BENCHMARK(BM_DeltaT);

void BM_TwilightTime(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(TwilightTime(TwilightKind::Civil, TwilightEdge::Dusk,
                                              UtInstant::FromTDateTime(kDay), kPlace));
}
BENCHMARK(BM_TwilightTime)->Unit(benchmark::kMicrosecond);

void BM_SunOfDay(benchmark::State& state) {
    const SunSamples samples = SunSamplesOfDay(kDay, SampleTime::Universal);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeSunOfDay({2024, 6, 21}, kPlace, UtcZone(),
                                                 [&samples](TDateTime) { return samples; }));
}
BENCHMARK(BM_SunOfDay)->Unit(benchmark::kMicrosecond);

void BM_SunSkyOfDay(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SunSkyOfDay(UtInstant::FromTDateTime(kDay), kPlace));
}
BENCHMARK(BM_SunSkyOfDay)->Unit(benchmark::kMicrosecond);

void BM_MoonEventTime(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            MoonEventTime(MoonEvent::Rise, UtInstant::FromTDateTime(kDay), kPlace));
}
BENCHMARK(BM_MoonEventTime)->Unit(benchmark::kMicrosecond);

void BM_MoonRiseTransitSet(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MoonRiseTransitSet(UtInstant::FromTDateTime(kDay), kPlace));
}
BENCHMARK(BM_MoonRiseTransitSet)->Unit(benchmark::kMicrosecond);

void BM_NextPrincipalPhase(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(NextPrincipalPhase(UtInstant::FromTDateTime(kDay)));
}
BENCHMARK(BM_NextPrincipalPhase)->Unit(benchmark::kMicrosecond);

void BM_NextPrincipalPhases(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(NextPrincipalPhases(UtInstant::FromTDateTime(kDay)));
}
BENCHMARK(BM_NextPrincipalPhases)->Unit(benchmark::kMicrosecond);

void BM_SeasonsOfYear(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SeasonsOfYear(2024));
}
BENCHMARK(BM_SeasonsOfYear)->Unit(benchmark::kMicrosecond);

// Everything for one day with nothing carried over.
void BM_SkyOfDayAlone(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SunSkyOfDay(UtInstant::FromTDateTime(kDay), kPlace));
        benchmark::DoNotOptimize(MoonRiseTransitSet(UtInstant::FromTDateTime(kDay), kPlace));
        benchmark::DoNotOptimize(NextPrincipalPhases(UtInstant::FromTDateTime(kDay)));
        benchmark::DoNotOptimize(SeasonsOfYear(2024));
    }
}
BENCHMARK(BM_SkyOfDayAlone)->Unit(benchmark::kMicrosecond);

// One iteration is one day of 2024 in turn; the phases are carried forward and the seasons
// computed when the year begins, as a caller printing consecutive days does.
void BM_SkyOfDayInAYear(benchmark::State& state) {
    int index = 0;
    PhaseSequence phases = NextPrincipalPhases(UtInstant::FromTDateTime(kFirstDay));
    Seasons seasons = SeasonsOfYear(2024);
    for (auto _ : state) {
        const double day = kFirstDay + index;
        if (index == 0) {
            phases = NextPrincipalPhases(UtInstant::FromTDateTime(day));
            seasons = SeasonsOfYear(2024);
        } else {
            AdvancePrincipalPhases(phases, UtInstant::FromTDateTime(day));
        }
        benchmark::DoNotOptimize(SunSkyOfDay(UtInstant::FromTDateTime(day), kPlace));
        benchmark::DoNotOptimize(MoonRiseTransitSet(UtInstant::FromTDateTime(day), kPlace));
        benchmark::DoNotOptimize(phases);
        benchmark::DoNotOptimize(seasons);
        index = (index + 1) % kYearDays;
    }
}
// Whole years, so that each day of the year weighs the same.
BENCHMARK(BM_SkyOfDayInAYear)->Unit(benchmark::kMicrosecond)->Iterations(4 * kYearDays);

// The day sheet's own sun for the same day, for comparison.
void BM_SunDayOfTheSheet(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SunriseTime(kDay, kPlace.latitude, kPlace.longitudeWest()));
        benchmark::DoNotOptimize(SolarNoonTime(kDay, kPlace.latitude, kPlace.longitudeWest()));
        benchmark::DoNotOptimize(SunsetTime(kDay, kPlace.latitude, kPlace.longitudeWest()));
    }
}
BENCHMARK(BM_SunDayOfTheSheet)->Unit(benchmark::kMicrosecond);

const bool kRatios =
    bench::AddRatio("sky of a day in a year / sheet's sun day",
                    "BM_SkyOfDayInAYear/iterations:1464", "BM_SunDayOfTheSheet") &&
    bench::AddRatio("moon events / sun sky of the day", "BM_MoonRiseTransitSet", "BM_SunSkyOfDay");

} // namespace
