#pragma once
// A console reporter for benchmark programs that measure a path against its floor: after the
// usual table it prints, for each (path, floor) pair that ran, the ratio of their mean real times
// per iteration as "ratio PATH / FLOOR = X.XX".

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Colours only on a terminal, so that a saved run reads as plain text.
    explicit RatioReporter(Pairs pathsAndFloors)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular), pairs(std::move(pathsAndFloors)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [path, floor] : pairs) {
            const auto ours = times.find(path);
            const auto base = times.find(floor);
            if (ours == times.end() || base == times.end() || !(base->second > 0)) continue;
            std::printf("ratio %-36s / %-24s = %.2f\n", path.c_str(), floor.c_str(), ours->second / base->second);
        }
    }

private:
    Pairs pairs;
    std::map<std::string, double> times;
};
