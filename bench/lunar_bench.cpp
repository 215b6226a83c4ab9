// SPDX-License-Identifier: GPL-3.0-or-later
// The moon: the phase angle per call against libnova's lunar phase, and a full date write of
// the 64-pixel picture widget (phase angle, shadow and rebuild).

#include <benchmark/benchmark.h>
#include <libnova/lunar.h>

#include "application.h"
#include "astro/calendar.h"
#include "lunar/lunarposition.h"
#include "lunar/moonphase.h"
#include "ratios.h"
#include "ui/mooncomp.h"

using namespace almanix;

namespace {

constexpr double kMoment = 45464.5; // 2024-06-21 12:00

void BM_LunarPosition(benchmark::State& state) {
    double t = kMoment;
    for (auto _ : state) {
        TCelestialPosition p;
        LunarPosition(p, t);
        benchmark::DoNotOptimize(p);
        t += 1e-9;
    }
}
BENCHMARK(BM_LunarPosition);

void BM_MoonPhaseAngle(benchmark::State& state) {
    double t = kMoment;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MoonPhaseAngle(t));
        t += 1e-9;
    }
}
BENCHMARK(BM_MoonPhaseAngle);

void BM_MoonPhaseLibnova(benchmark::State& state) {
    double jd = static_cast<double>(DateTimeToJD(kMoment));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ln_get_lunar_phase(jd));
        jd += 1e-9;
    }
}
BENCHMARK(BM_MoonPhaseLibnova);

void BM_MoonWidgetDate64(benchmark::State& state) {
    bench::EnsureApplication();
    TMoon moon;
    moon.SetMoonStyle(TMoon::msColor);
    moon.SetShowApollo11(true);
    double t = kMoment;
    for (auto _ : state) {
        moon.SetDate(t);
        benchmark::DoNotOptimize(moon.Picture().constBits());
        t += 1e-9;
    }
}
BENCHMARK(BM_MoonWidgetDate64);

const bool kRatios = bench::AddRatio("MoonPhaseAngle / libnova lunar phase", "BM_MoonPhaseAngle",
                                     "BM_MoonPhaseLibnova") &&
                     bench::AddRatio("64-px Date write / MoonPhaseAngle", "BM_MoonWidgetDate64",
                                     "BM_MoonPhaseAngle") &&
                     bench::AddRatio("64-px Date write / libnova lunar phase",
                                     "BM_MoonWidgetDate64", "BM_MoonPhaseLibnova");

} // namespace
