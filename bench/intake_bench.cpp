// Adds the files named on the command line in one adding through the same code as the window, with
// a host that keeps the rows, and prints one JSON line per row: the time since the row before (or
// since the handing over, for the first), the media information component's own time for the file,
// and the row's texts. Probes of files ahead run while a file is read, so a file's time is what it
// adds to the whole, as a user adding a folder sees it.
// Usage: intake_bench <program folder> <encoder file name> <probes in flight> <file>...
#include <chrono>
#include <cstdio>
#include <map>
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

class TimedVideoInfo : public intake::MediaInformationComponent {
public:
    intake::VideoRecord Analyse(const std::string& fileName) override
    {
        const Clock::time_point start = Clock::now();
        intake::VideoRecord record = inner_.Analyse(fileName);
        msOf[fileName] = MillisecondsSince(start);
        return record;
    }
    std::map<std::string, double> msOf;

private:
    intake::MediaInfoVideoInfo inner_;
};

// Keeps the rows and when each came; its handling of events costs nothing, as a window with nothing
// to do.
class RowKeepingHost : public intake::WindowlessIntakeHost {
public:
    void FileAnalysed(const intake::MeasuredFile& file) override
    {
        rows.push_back(file);
        arrivals.push_back(Clock::now());
    }
    std::vector<intake::MeasuredFile> rows;
    std::vector<Clock::time_point> arrivals;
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
    if (argc < 5) {
        std::fprintf(stderr, "usage: intake_bench <program folder> <encoder file name> <probes in flight> <file>...\n");
        return 2;
    }
    core::RunState state;
    state.appFolder = argv[1];
    state.encoderName = argv[2];
    intake::IntakeOptions options;
    options.probesInFlight = std::stoul(argv[3]);
    const std::vector<std::string> paths(argv + 4, argv + argc);

    TimedVideoInfo component;
    RowKeepingHost host;
    intake::FileIntake intake(state, host, component, options);

    const Clock::time_point start = Clock::now();
    intake.AddGivenFiles(paths);
    Clock::time_point previous = start;
    for (std::size_t i = 0; i < host.rows.size(); ++i) {
        const intake::MeasuredFile& row = host.rows[i];
        const double rowMs = std::chrono::duration<double, std::milli>(host.arrivals[i] - previous).count();
        previous = host.arrivals[i];
        std::printf("{\"file\": %s, \"total_ms\": %.3f, \"component_ms\": %.3f, \"row\": [%s, %s, %s]}\n",
                    JsonText(row.path).c_str(), rowMs, component.msOf[row.path], JsonText(row.videoSize).c_str(),
                    JsonText(row.frameRate).c_str(), JsonText(row.duration).c_str());
    }
    std::printf("{\"adding_ms\": %.3f, \"files\": %zu}\n", MillisecondsSince(start), paths.size());
    return 0;
}
