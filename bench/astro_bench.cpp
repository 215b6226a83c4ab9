// SPDX-License-Identifier: GPL-3.0-or-later
// The sun: the VSOP87D Earth series against the bare cosine floor, and a day of sun events
// against libnova.

#include <benchmark/benchmark.h>
#include <libnova/solar.h>

#include <cmath>

#include "astro/calendar.h"
#include "astro/fpu.h"
#include "astro/riseset.h"
#include "astro/solar.h"
#include "astro/sunday.h"
#include "astro/sunsamples.h"
#include "astro/vsop.h"
#include "ratios.h"

using namespace almanix;

namespace {

constexpr double kMoment = 45464.5; // 2024-06-21 12:00
constexpr Extended kLatitude = 48.833333L;
constexpr Extended kLongitude = -2.333333L; // west positive

// The same 2443 cosines as one Earth evaluation: every term plus one end marker per series.
template <class Cosine> Extended CosineFloor(Extended tau, Cosine cosine) {
    Extended total = 0;
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < 6; ++k) {
            const VsopSeries s = EarthSeries(v, k);
            for (int i = 0; i < s.count; ++i)
                total += s.terms[i].A * cosine(s.terms[i].C * tau + s.terms[i].B);
            total += 0 * cosine(static_cast<Extended>(0));
        }
    return total;
}

void BM_HeliocentricEarth(benchmark::State& state) {
    double t = kMoment;
    for (auto _ : state) {
        Extended L, B, R;
        HeliocentricEarth(t, L, B, R);
        benchmark::DoNotOptimize(L + B + R);
        t += 1e-9;
    }
}
BENCHMARK(BM_HeliocentricEarth);

void BM_CosineFloorFcos(benchmark::State& state) {
    Extended tau = (kMoment - 36526.5) / 365250;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CosineFloor(tau, [](Extended x) { return fpu::Cos(x); }));
        tau += 1e-15L;
    }
}
BENCHMARK(BM_CosineFloorFcos);

void BM_CosineFloorCosl(benchmark::State& state) {
    Extended tau = (kMoment - 36526.5) / 365250;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CosineFloor(tau, [](Extended x) { return cosl(x); }));
        tau += 1e-15L;
    }
}
BENCHMARK(BM_CosineFloorCosl);

void BM_SolarPosition(benchmark::State& state) {
    double t = kMoment;
    for (auto _ : state) {
        TCelestialPosition p;
        SolarPosition(p, t);
        benchmark::DoNotOptimize(p);
        t += 1e-9;
    }
}
BENCHMARK(BM_SolarPosition);

void RiseTransitAndSet(const SunDay& sun) {
    benchmark::DoNotOptimize(
        sun.crossing(SunriseAltitude, CrossingDirection::Rising, CrossingRule::SingleCorrection));
    benchmark::DoNotOptimize(sun.transit());
    benchmark::DoNotOptimize(
        sun.crossing(SunriseAltitude, CrossingDirection::Setting, CrossingRule::SingleCorrection));
}

// The sun's day alone: its places sampled, then its rise, transit and set, as libnova's call
// gives them.
void BM_SunDay(benchmark::State& state) {
    const Place place{kLatitude, -kLongitude};
    for (auto _ : state) {
        RiseTransitAndSet(SunDay(SunSamplesOfDay(45464, SampleTime::Universal), place));
    }
}
BENCHMARK(BM_SunDay)->Unit(benchmark::kMicrosecond);

// A day of an almanac: consecutive days share two of their three places of the sun.
void BM_SunDayInAnAlmanac(benchmark::State& state) {
    const Place place{kLatitude, -kLongitude};
    TDateTime day = 45464;
    SunSamples samples = SunSamplesOfDay(day, SampleTime::Universal);
    for (auto _ : state) {
        day += 1;
        samples = SunSamplesOfDay(day, SampleTime::Universal, samples);
        RiseTransitAndSet(SunDay(samples, place));
    }
}
BENCHMARK(BM_SunDayInAnAlmanac)->Unit(benchmark::kMicrosecond);

// The three classic functions, each computing its day afresh.
void BM_RiseTransitSetCalls(benchmark::State& state) {
    const double day = 45464;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SunriseTime(day, kLatitude, kLongitude));
        benchmark::DoNotOptimize(SolarNoonTime(day, kLatitude, kLongitude));
        benchmark::DoNotOptimize(SunsetTime(day, kLatitude, kLongitude));
    }
}
BENCHMARK(BM_RiseTransitSetCalls)->Unit(benchmark::kMicrosecond);

void BM_SunDayLibnova(benchmark::State& state) {
    ln_lnlat_posn observer{-static_cast<double>(kLongitude), static_cast<double>(kLatitude)};
    const double jd = static_cast<double>(DateTimeToJD(45464));
    for (auto _ : state) {
        ln_rst_time rst;
        benchmark::DoNotOptimize(ln_get_solar_rst(jd, &observer, &rst));
        benchmark::DoNotOptimize(rst);
    }
}
BENCHMARK(BM_SunDayLibnova)->Unit(benchmark::kMicrosecond);

const bool kRatios =
    bench::AddRatio("HeliocentricEarth / FCOS floor", "BM_HeliocentricEarth",
                    "BM_CosineFloorFcos") &&
    bench::AddRatio("cosl floor / FCOS floor", "BM_CosineFloorCosl", "BM_CosineFloorFcos") &&
    bench::AddRatio("our sun day / libnova's", "BM_SunDay", "BM_SunDayLibnova") &&
    bench::AddRatio("an almanac's sun day / libnova's", "BM_SunDayInAnAlmanac",
                    "BM_SunDayLibnova") &&
    bench::AddRatio("three classic calls / libnova's", "BM_RiseTransitSetCalls",
                    "BM_SunDayLibnova");

} // namespace
