// Adds the files named on the command line through the same adding code as the window, with plain
// stand-ins for the controls, and prints one JSON line per file: the whole time the file took, the
// part spent in the adding's fixed waits, and the media information component's own time.
// Usage: intake_bench <program folder> <encoder file name> <file>...
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "fake_controls.h"
#include "core/format_catalogue.h"
#include "intake/file_intake.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class TimedVideoInfo : public intake::TVFVideoInfo {
public:
    intake::VideoRecord Analyse(const std::string& fileName) override
    {
        const Clock::time_point start = Clock::now();
        intake::VideoRecord record = inner_.Analyse(fileName);
        lastMs = MillisecondsSince(start);
        return record;
    }
    double lastMs = 0;

private:
    intake::MediaInfoVideoInfo inner_;
};

class SilentSplash : public intake::AnalysisSplash {
public:
    void ShowOnTop() override {}
    void ShowFileName(const std::string&) override {}
    void Close() override {}
    bool Visible() const override { return false; }
};

std::string JsonText(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: intake_bench <program folder> <encoder file name> <file>...\n");
        return 2;
    }
    core::RunState state;
    state.AppFolder = argv[1];
    state.EncoderName = argv[2];
    const std::vector<std::string> paths(argv + 3, argv + argc);

    fakes::FakeJobRows rows;
    fakes::FakeSelector format;
    core::FillOutputFormatList(format);
    fakes::FakeFileDialogs dialogs;
    SilentSplash splash;
    fakes::FakeEnableable addFileButton, convertNowButton;
    TimedVideoInfo component;

    double pausedMs = 0;
    const intake::IntakeOptions options;
    intake::IntakeHooks hooks;
    hooks.checkRequiredFiles = [] { return false; };
    hooks.lockControls = [] {};
    hooks.unlockControls = [] {};
    // Only the adding's fixed waits count as waits; the short polls while the encoder has not yet
    // written are the encoder's time.
    hooks.pauseMilliseconds = [&](std::uint32_t ms) {
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        if (ms != options.pollMs) pausedMs += MillisecondsSince(start);
    };
    intake::FileIntake intake(state, {&rows, &format, &dialogs, &splash, &addFileButton, &convertNowButton},
                              hooks, component, options);

    // Each file is one adding, so its time is measured from the dialog's answer to the last wait.
    for (const std::string& path : paths) {
        dialogs.openAnswers.push_back({path});
        pausedMs = 0;
        const int rowsBefore = rows.RowCount();
        const Clock::time_point fileStart = Clock::now();
        intake.AddMediaFiles();
        const double totalMs = MillisecondsSince(fileStart);
        const std::vector<std::string> sub =
            rows.RowCount() > rowsBefore ? rows.rows.back().subItems : std::vector<std::string>(3, "(no row)");
        std::printf("{\"file\": %s, \"total_ms\": %.3f, \"waits_ms\": %.3f, \"component_ms\": %.3f, "
                    "\"row\": [%s, %s, %s]}\n",
                    JsonText(path).c_str(), totalMs, pausedMs, component.lastMs, JsonText(sub[0]).c_str(),
                    JsonText(sub[1]).c_str(), JsonText(sub[2]).c_str());
    }
    return 0;
}
