// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark binary's entry: runs every benchmark, then prints the registered ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ratios.h"

namespace almanix::bench {
namespace {

struct Ratio {
    std::string label, numerator, denominator;
};

std::vector<Ratio>& Ratios() {
    static std::vector<Ratio> ratios;
    return ratios;
}

// Remembers each benchmark's time per iteration while the console reporter prints it.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    const std::map<std::string, double>& nanoseconds() const { return m_nanoseconds; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_nanoseconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() *
                    benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::map<std::string, double> m_nanoseconds;
};

} // namespace

bool AddRatio(const std::string& label, const std::string& numerator,
              const std::string& denominator) {
    Ratios().push_back({label, numerator, denominator});
    return true;
}

} // namespace almanix::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    almanix::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (real time per call):\n");
    for (const auto& r : almanix::bench::Ratios()) {
        const auto n = reporter.nanoseconds().find(r.numerator);
        const auto d = reporter.nanoseconds().find(r.denominator);
        if (n == reporter.nanoseconds().end() || d == reporter.nanoseconds().end())
            continue;
        std::printf("  %-45s %8.2f  (%.0f ns / %.0f ns)\n", r.label.c_str(), n->second / d->second,
                    n->second, d->second);
    }
    benchmark::Shutdown();
    return 0;
}
