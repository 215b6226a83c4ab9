// SPDX-License-Identifier: GPL-3.0-or-later
// The gazetteer: opening the places index (the options dialog does it on a thread of its own,
// almanix-sheet for --city), and the lookups made as the user types a city's name, which must
// stay well under a frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "almanac/gazetteer.h"
#include "platform/placesfile.h"

using namespace almanix;

namespace {

std::shared_ptr<const Gazetteer> Open() {
    QString problem;
    auto places = platform::OpenGazetteerAt(QStringLiteral(ALMANIX_BUILT_PLACES_INDEX), &problem);
    if (!problem.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    return places;
}

const Gazetteer& Places() {
    static const auto places = Open();
    return *places;
}

void BM_GazetteerOpen(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Open()->size());
}
BENCHMARK(BM_GazetteerOpen)->Unit(benchmark::kMillisecond);

// One letter typed (the most cities to rank), a few, and a name with its region.
void BM_GazetteerComplete(benchmark::State& state) {
    const char* const typed[] = {"s", "orle", "saint-denis, la r"};
    const char* query = typed[state.range(0)];
    Places();
    for (auto _ : state)
        benchmark::DoNotOptimize(Places().Complete(query, 10));
}
BENCHMARK(BM_GazetteerComplete)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Leaving the field on a name: a whole name, one that is no city (the misspelling search) and
// the start of one.
void BM_GazetteerFind(benchmark::State& state) {
    const char* const queries[] = {"Besançon", "Chez moi", "Besan"};
    const char* query = queries[state.range(0)];
    Places();
    for (auto _ : state)
        benchmark::DoNotOptimize(Places().Find(query));
}
BENCHMARK(BM_GazetteerFind)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
