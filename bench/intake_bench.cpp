// Adds the files named on the command line through the same adding code as the window, with a
// host that keeps the rows, and prints one JSON line per file: the whole time the file took, the
// media information component's own time, and the row it got.
// Usage: intake_bench <program folder> <encoder file name> <file>...
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "intake/file_intake.h"
#include "intake/intake_host.h"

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

// Keeps the rows; its handling of events costs nothing, as a window with nothing to do.
class RowKeepingHost : public intake::WindowlessIntakeHost {
public:
    void FileAnalysed(const intake::MeasuredFile& file) override { rows.push_back(file); }
    std::vector<intake::MeasuredFile> rows;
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

    TimedVideoInfo component;
    RowKeepingHost host;
    intake::FileIntake intake(state, host, component);

    // Each file is one adding, so its time runs from the handing over to its row.
    for (const std::string& path : paths) {
        const std::size_t rowsBefore = host.rows.size();
        const Clock::time_point fileStart = Clock::now();
        intake.AddGivenFiles({path});
        const double totalMs = MillisecondsSince(fileStart);
        const intake::MeasuredFile none{path, "(no row)", "(no row)", "(no row)"};
        const intake::MeasuredFile& found = host.rows.size() > rowsBefore ? host.rows.back() : none;
        const std::vector<std::string> sub = {found.videoSize, found.frameRate, found.duration};
        std::printf("{\"file\": %s, \"total_ms\": %.3f, \"component_ms\": %.3f, \"row\": [%s, %s, %s]}\n",
                    JsonText(path).c_str(), totalMs, component.lastMs, JsonText(sub[0]).c_str(),
                    JsonText(sub[1]).c_str(), JsonText(sub[2]).c_str());
    }
    return 0;
}
