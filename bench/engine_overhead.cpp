// Times the conversion engine's own share of a batch: the same clips converted by bare encoder runs
// and through the engine (plain controls, the program's pauses), in turn, several times.
// Usage: engine_bench REPS CLIP...   (prints medians; the encoder is a copy of vtrans)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "bench_support.h"
#include "fake_conversion_host.h"
#include "platform/process.h"

namespace {

using Seconds = std::chrono::duration<double>;

// One bare run of the encoder with the call the engine would make, read to its end.
double BareRun(const core::EncoderCall& call, const std::string& folder)
{
    const auto start = enginetest::Clock::now();
    auto encoder = platform::ChildProcess::Start(call.arguments, folder);
    if (!encoder) std::exit(2);
    char buffer[4096];
    while (encoder->Read(buffer, sizeof buffer) > 0) {}
    encoder->Wait();
    return Seconds(enginetest::Clock::now() - start).count();
}

int Run(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s REPS CLIP...\n", argv[0]);
        return 2;
    }
    const int reps = std::atoi(argv[1]);
    const std::vector<std::string> clips(argv + 2, argv + argc);
    std::vector<double> bareSums, batches;
    for (int rep = 0; rep < reps; ++rep) {
        enginetest::FakeHost window{engine::EngineTimings{}, VTRANS_PROGRAM};
        for (const std::string& clip : clips) window.rows.Append(clip, {"320 x 240", "25", "00:00:01", "AVI", "", ""});

        double bare = 0;
        for (std::size_t row = 0; row < clips.size(); ++row) {
            const core::EncoderCall call = window.builder.Build(
                core::InputMode::Tolerant, window.JobOf(static_cast<int>(row)), enginetest::EveryNameFree);
            bare += BareRun(call, window.state.appFolder);
        }
        const auto start = enginetest::Clock::now();
        window.ConvertAll();
        const double batch = Seconds(enginetest::Clock::now() - start).count();
        for (std::size_t row = 0; row < clips.size(); ++row) {
            if (window.Progress(static_cast<int>(row)) != "Done") {
                std::fprintf(stderr, "row %zu ended as \"%s\"\n", row, window.Progress(static_cast<int>(row)).c_str());
                return 1;
            }
        }
        bareSums.push_back(bare);
        batches.push_back(batch);
        std::printf("run %d: encoder runs %.3f s, batch %.3f s\n", rep + 1, bare, batch);
    }
    const double bare = bench::Median(bareSums), batch = bench::Median(batches);
    const double jobs = static_cast<double>(clips.size());
    std::printf("jobs per batch:                     %zu\n", clips.size());
    std::printf("sum of bare encoder runs (median):  %.3f s\n", bare);
    std::printf("whole batch through the engine:     %.3f s\n", batch);
    std::printf("engine time per job beyond encoder: %.3f s  (target at most 0.65 s)\n", (batch - bare) / jobs);
    std::printf("batch / sum of encoder runs:        %.3f\n", batch / bare);
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::RunSaying("engine_overhead", Run, argc, argv); }
