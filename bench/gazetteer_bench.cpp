// SPDX-License-Identifier: GPL-3.0-or-later
// The gazetteer: reading its cities once (the options dialog does it on a thread of its own),
// and the lookups made as the user types a city's name, which must stay well under a frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "almanac/gazetteer.h"

using namespace almanix;

namespace {

const Gazetteer& Places() {
    static const auto places = std::make_unique<const Gazetteer>();
    return *places;
}

void BM_GazetteerRead(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Gazetteer().size());
}
BENCHMARK(BM_GazetteerRead)->Unit(benchmark::kMillisecond)->Iterations(5);

// One letter typed (the most cities to rank), a few, and a name with its region.
void BM_GazetteerComplete(benchmark::State& state) {
    const char* const typed[] = {"s", "orle", "saint-denis, la r"};
    const char* query = typed[state.range(0)];
    Places();
    for (auto _ : state)
        benchmark::DoNotOptimize(Places().Complete(query, 10));
}
BENCHMARK(BM_GazetteerComplete)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Leaving the field on a name: a whole name, and one that is no city (the misspelling search).
void BM_GazetteerFind(benchmark::State& state) {
    const char* query = state.range(0) == 0 ? "Besançon" : "Chez moi";
    Places();
    for (auto _ : state)
        benchmark::DoNotOptimize(Places().Find(query));
}
BENCHMARK(BM_GazetteerFind)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

} // namespace
