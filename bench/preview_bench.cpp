// Times a preview from the click's calls to the encoder's picture: the still calls the core builds
// for a row (the real command builder over plain controls, the real file system), run through the
// engine's preview run to its report, several times.
// Usage: preview_bench REPS SOURCE "W x H" DURATION FORMAT VIDEO_SIZE   (prints each time and the median)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/preview_run.h"
#include "fake_settings_window.h"
#include "temp_folder.h"

namespace {

int Run(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s REPS SOURCE \"W x H\" DURATION FORMAT VIDEO_SIZE\n", argv[0]);
        return 2;
    }
    const int reps = std::atoi(argv[1]);
    fakes::TempFolder pictures("reelvane-preview-bench");
    fakes::FakeSettingsWindow window;
    const std::filesystem::path encoder = std::filesystem::absolute(VTRANS_PROGRAM);
    window.state.appFolder = encoder.parent_path().string() + "/";
    window.state.encoderName = encoder.filename().string();
    window.ChooseFormat(argv[5]);
    window.comboVideoSize.Select(argv[6]);
    if (window.comboVideoSize.Text() != argv[6]) {
        std::fprintf(stderr, "the format offers no video size '%s'\n", argv[6]);
        return 2;
    }
    window.AddRow(argv[2], argv[3]);
    window.rows.SetSubItem(0, core::DurationColumn, argv[4]);
    std::string folder = pictures.Slashed();
    folder.pop_back();
    window.folders.insert(folder);

    std::vector<double> times;
    std::string words;
    for (int rep = 0; rep < reps; ++rep) {
        const auto start = std::chrono::steady_clock::now();
        core::PreviewAttempts attempts =
            core::PreviewCalls(window.Builder(), window.JobOf(0), folder, core::PreviewMoment(argv[4]));
        if (attempts.calls.empty()) return 3;
        std::promise<core::PreviewOutcome> came;
        engine::PreviewRun run(std::move(attempts.calls), window.state.appFolder,
                               [&came](const core::PreviewOutcome& outcome) { came.set_value(outcome); });
        const core::PreviewOutcome outcome = came.get_future().get();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (outcome.kind != core::PreviewOutcome::Kind::Picture) {
            std::fprintf(stderr, "no picture: %s\n", outcome.reason.c_str());
            return 3;
        }
        words = core::PreviewWords(outcome).front().Filled();
        std::printf("preview %d: %.0f ms\n", rep + 1, times.back());
    }
    std::printf("picture: %s\nmedian of %d previews: %.0f ms (target: under 1000 ms)\n", words.c_str(), reps,
                bench::Median(times));
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::RunSaying("preview_bench", Run, argc, argv); }
