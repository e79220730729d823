// Long runs of the window program: a batch of 300 short jobs through the engine with the scripted
// fake encoder, then 200 cycles of adding files and clearing the list, with the program's memory,
// open descriptors, threads and child processes sampled along the way.
// Usage: long_runs FAKE_ENCODER MEDIA_FILE...   (offscreen; prints the figures, exits 1 when
// memory grew by 5 MiB or more after the warm-up, or descriptors, threads or children did not
// come back to where they started)
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/app/window_test_support.h"
#include "core/job_list.h"
#include "engine/conversion_engine.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

struct Sample {
    long rssKiB = 0;
    int descriptors = 0;
    int threads = 0;
    int children = 0;
};

long StatusField(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return -1;
}

int EntriesIn(const char* folder)
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

// Processes whose parent is this one, ended or not (a zombie is a child not waited for).
int Children()
{
    const std::string self = std::to_string(getpid());
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string id = entry.path().filename().string();
        if (id.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        const auto close = text.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent) == 2 && std::to_string(parent) == self)
            ++count;
    }
    return count;
}

Sample Take(const char* label)
{
    QApplication::processEvents();
    Sample s{StatusField("VmRSS"), EntriesIn("/proc/self/fd"), EntriesIn("/proc/self/task"), Children()};
    std::printf("%-34s rss %7ld KiB  fds %4d  threads %3d  children %2d\n", label, s.rssKiB, s.descriptors, s.threads,
                s.children);
    std::fflush(stdout);
    return s;
}

// One batch of `jobs` rows that all play the script, run to its end.
bool RunBatch(Windows& w, const std::string& script, int jobs)
{
    for (int i = 0; i < jobs; ++i) w.main().JobList().Append(script, {"320 x 240", "25", "00:00:01", "AVI", "", ""});
    w.main().ConvertNowButtonClick();
    QElapsedTimer waited;
    waited.start();
    while (w.main().Conversion().WorkerRunning() || w.main().ConversionRunning()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        usleep(2000);
        if (waited.elapsed() > 20LL * 60 * 1000) return false;
    }
    bool allDone = true;
    for (int row = 0; row < jobs; ++row)
        allDone = allDone && w.main().JobList().SubItem(row, core::ProgressColumn) == "Done";
    w.main().ClearAllItems1Click();
    return allDone;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FAKE_ENCODER MEDIA_FILE...\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::vector<std::string> media(argv + 2, argv + argc);

    ProgramFolder folder;
    const std::string encoderName = folder.AddOwnCopy(argv[1], "vtrans");
    folder.Add("job.txt",
               "print Input #0, rm, from 'job':\n"
               "print   Duration: 00:00:01.00, start: 0.000000, bitrate: 600 kb/s\n"
               "print   Video: rv10, 320x240, 25 fps\n"
               "sleep 20\n"
               "print frame=25 fps=0 q=2.0 size=12kB time=1.00 bitrate=98.3kbits/s\n"
               "output 12000\n"
               "exit 0\n");
    const std::string script = folder.FilePath("job.txt").toStdString();
    QTemporaryDir outputs;

    fakes::FakePrompt prompt;
    ScriptedFileDialogs dialogs;
    Windows w(folder);
    w.main().State().encoderName = encoderName;
    w.main().SetPrompt(&prompt);
    w.main().SetFileDialogs(&dialogs);
    w.main().findChild<QLineEdit*>("Edit1")->setText(outputs.path());
    // Short pauses: the figures are about what a run leaves behind, not about its pace.
    engine::EngineTimings timings;
    timings.readPauseMs = 20;
    timings.fullBarPauseMs = 5;
    w.main().UseConversionTimings(timings);
    w.main().show();

    const Sample start = Take("start");
    // The first batch and the first added files fill caches that stay for the program's life.
    if (!RunBatch(w, script, 10)) return 1;
    dialogs.openAnswers.push_back(media);
    w.main().AddFileButtonClick();
    w.main().ClearAllItems1Click();
    const Sample warm = Take("after warm-up (10 jobs, 1 add)");

    QElapsedTimer clock;
    clock.start();
    if (!RunBatch(w, script, 300)) {
        std::fprintf(stderr, "a job of the batch did not end as \"Done\"\n");
        return 1;
    }
    std::printf("300 jobs in %.1f s\n", static_cast<double>(clock.elapsed()) / 1000.0);
    const Sample afterBatch = Take("after 300 jobs");

    clock.restart();
    for (int cycle = 1; cycle <= 200; ++cycle) {
        dialogs.openAnswers.push_back(media);
        w.main().AddFileButtonClick();
        if (w.main().JobList().RowCount() != static_cast<int>(media.size())) {
            std::fprintf(stderr, "cycle %d added %d rows of %zu\n", cycle, w.main().JobList().RowCount(), media.size());
            return 1;
        }
        w.main().ClearAllItems1Click();
        if (cycle % 50 == 0) Take(("after " + std::to_string(cycle) + " add/clear cycles").c_str());
    }
    std::printf("200 add/clear cycles of %zu files in %.1f s\n", media.size(),
                static_cast<double>(clock.elapsed()) / 1000.0);
    const Sample end = Take("end");

    const double growthMiB = static_cast<double>(end.rssKiB - warm.rssKiB) / 1024.0;
    std::printf("memory growth after warm-up: %.2f MiB (target under 5 MiB); from start: %.2f MiB\n", growthMiB,
                static_cast<double>(end.rssKiB - start.rssKiB) / 1024.0);
    std::printf("batch alone: %.2f MiB\n", static_cast<double>(afterBatch.rssKiB - warm.rssKiB) / 1024.0);
    std::printf("descriptors %d -> %d, threads %d -> %d, children %d -> %d (after warm-up -> end)\n", warm.descriptors,
                end.descriptors, warm.threads, end.threads, warm.children, end.children);
    const bool back =
        end.descriptors <= warm.descriptors && end.threads <= warm.threads && end.children <= start.children;
    return growthMiB < 5.0 && back ? 0 : 1;
}
