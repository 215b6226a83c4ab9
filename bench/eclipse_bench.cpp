// SPDX-License-Identifier: GPL-3.0-or-later
// The three next eclipses a day sheet shows (the sun's anywhere, the sun's seen from the place,
// the moon's) from dates spread over 1900-2100 at four places; target under 50 ms a date.

#include <benchmark/benchmark.h>

#include <array>

#include "almanac/dayeclipses.h"

using namespace almanix;

namespace {

const std::array<Place, 4> kPlaces = {
    {{48.8566L, 2.3522L}, {16.2411L, -61.5331L}, {-20.8821L, 55.4504L}, {-33.4489L, -70.6693L}}};
constexpr double kFirst = 0;        // 1899-12-30
constexpr double kSpan = 73050;     // two hundred years, days
constexpr double kStride = 7919.37; // days between dates, coprime with the span's days

void BM_NextThreeEclipses(benchmark::State& state) {
    double offset = 0;
    std::size_t place = 0;
    for (auto _ : state) {
        EclipseCarry fresh;
        benchmark::DoNotOptimize(
            CarriedEclipses(fresh, UtInstant::FromTDateTime(kFirst + offset), kPlaces[place]));
        offset += kStride;
        if (offset >= kSpan)
            offset -= kSpan;
        place = (place + 1) % kPlaces.size();
    }
}
BENCHMARK(BM_NextThreeEclipses)->Unit(benchmark::kMillisecond)->MinTime(3);

// A year of consecutive days, as almanix-sheet --days 365 computes them.
void BM_EclipsesCarriedOverAYear(benchmark::State& state) {
    for (auto _ : state) {
        EclipseCarry carry;
        for (int day = 0; day < 365; ++day)
            benchmark::DoNotOptimize(
                CarriedEclipses(carry, UtInstant::FromTDateTime(46022.5 + day), kPlaces[0]));
    }
}
BENCHMARK(BM_EclipsesCarriedOverAYear)->Unit(benchmark::kMillisecond);

} // namespace
