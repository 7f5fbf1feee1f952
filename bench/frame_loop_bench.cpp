// The frame loop's pacing on the real clock: a run of N frames at target rate R, each frame's
// platform pump spending a fixed time on drawing and presenting (slept, standing in for the
// renderer), must take N / R seconds. Each run reports its wall time over N / R as "ratio".

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"

namespace {

constexpr int Frames = 120;

// Arguments: target rate, milliseconds of drawing per frame.
void BM_PacedFrames(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    const auto drawing = std::chrono::milliseconds(state.range(1));
    engine::Engine engine;
    engine.SetTargetFrameRate(rate);
    double seconds = 0;
    for (auto _ : state) {
        engine::FrameLoop loop(engine, [drawing](engine::Engine&) {
            std::this_thread::sleep_for(drawing);
            return true;
        });
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(loop.Run(Frames));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ratio"] = seconds / state.iterations() / (static_cast<double>(Frames) / rate);
}

}  // namespace

BENCHMARK(BM_PacedFrames)
    ->Args({60, 0})
    ->Args({60, 10})
    ->Args({30, 10})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Prints each run's wall time over N / R once more at the end, one line per run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto found = run.counters.find("ratio");
            if (found != run.counters.end()) ratios[run.benchmark_name()] = found->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, ratio] : ratios) std::printf("ratio %-36s wall / (N/R) = %.3f\n", name.c_str(), ratio);
    }

private:
    std::map<std::string, double> ratios;
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
