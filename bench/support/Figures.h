#pragma once
// Runs the registered benchmarks and keeps each one's time per iteration, so that a program can end with its
// figures as name=value lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class FigureReporter : public benchmark::ConsoleReporter {
public:
    // No colour codes: the figure lines that follow must stay plain text.
    FigureReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            nanosPerIteration[run.benchmark_name()] = run.GetAdjustedRealTime() *
                                                      (run.time_unit == benchmark::kMicrosecond   ? 1e3
                                                       : run.time_unit == benchmark::kMillisecond ? 1e6
                                                       : run.time_unit == benchmark::kSecond      ? 1e9
                                                                                                  : 1.0);
            for (const auto& [name, counter] : run.counters) counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanosPerIteration;
    std::map<std::string, double> counters;
};

// The figures, in the order given, as the program's last lines.
inline void PrintFigures(const std::vector<std::pair<std::string, double>>& figures) {
    for (const auto& [name, value] : figures) std::printf("%s=%.6g\n", name.c_str(), value);
}

}  // namespace bench
