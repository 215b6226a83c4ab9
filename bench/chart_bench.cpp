// SPDX-License-Identifier: GPL-3.0-or-later
// The charts' data: the day's altitudes and light (under 5 ms) and the year's sunrise, sunset
// and twilight times (under 150 ms), at Paris on the wall clock of Central Europe; and the day
// sheet opened with its sky and the day's chart (under 50 ms).

#include <benchmark/benchmark.h>

#include <QApplication>

#include "almanac/daychart.h"
#include "almanac/yearchart.h"
#include "application.h"
#include "ephemeris/daysheetwindow.h"
#include "support/cet2024.h"
#include "support/places.h"

using namespace almanix;

namespace {

using testing::kParis;
using testing::kTromso;

void BM_DayChart(benchmark::State& state) {
    const testing::Cet2024 zone;
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeDayChart({2024, 6, 21}, kParis, zone));
}
BENCHMARK(BM_DayChart)->Unit(benchmark::kMillisecond);

void BM_YearChart(benchmark::State& state) {
    const testing::Cet2024 zone;
    const Place place = state.range(0) == 0 ? kParis : kTromso;
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeYearChart(2024, place, zone));
}
BENCHMARK(BM_YearChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenDaySheet(benchmark::State& state) {
    bench::EnsureApplication();
    for (auto _ : state) {
        DaySheetWindow* sheet =
            DaySheetWindow::showFor(kParis, QStringLiteral("Paris"), DefaultRegion, true);
        QApplication::processEvents();
        state.PauseTiming();
        sheet->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDaySheet)->Unit(benchmark::kMillisecond);

} // namespace
