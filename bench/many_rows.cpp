// The main window with a job list of many rows (offscreen): how long each action keeps the window
// from handling events, and the window's memory. Targets with 10,000 rows: each action after the
// adding under 100 ms, memory under 200 MB.
// Usage: many_rows [ROWS]   (prints the figures; exits 1 when a target is missed)
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableView>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "../tests/app/window_test_support.h"
#include "app/job_list_keeper.h"
#include "core/format_catalogue.h"
#include "core/job_list.h"

using namespace testing_support;

namespace {

constexpr double ActionTargetMs = 100;
constexpr long MemoryTargetKiB = 200L * 1024;

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The action's own time plus the events it leaves queued (repaints, layout), which also block.
double TimedMs(const std::function<void()>& action)
{
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    action();
    QApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int rows = argc > 1 ? std::stoi(argv[1]) : 10000;

    ProgramFolder folder({"vtrans"});
    Windows w(folder);
    w.main().show();
    QApplication::processEvents();
    const long startKiB = ResidentKiB();
    core::JobTable& list = w.main().JobList();
    auto* table = w.find<QTableView>("ListView1");
    auto* format = w.find<QComboBox>("ComboOutputFormat");

    // Rows as the adding appends them, one a file, with events handled in between as the adding does.
    double slowestAppendMs = 0;
    const double addingMs = TimedMs([&] {
        for (int i = 0; i < rows; ++i) {
            const double ms = TimedMs([&] {
                list.Append("/collection/part " + std::to_string(i / 100) + "/radio show " + std::to_string(i) + ".ra",
                            {"0 x 0", "", "00:28:10", "AVI", "", ""});
            });
            slowestAppendMs = std::max(slowestAppendMs, ms);
        }
    });
    const long filledKiB = ResidentKiB();

    struct Action {
        const char* name;
        std::function<void()> run;
    };
    const int middle = rows / 2;
    const Action actions[] = {
        {"untick all", [&] { w.main().UncheckAllItems1Click(); }},
        {"tick all", [&] { w.main().CheckAllItems1Click(); }},
        {"change the format to MP3",
         [&] {
             format->setCurrentIndex(format->findText("MP3 - Mpeg Layer3 Audio (*.mp3)"));
             w.main().ComboOutputFormatChange();
         }},
        {"remove a row in the middle",
         [&] {
             table->selectRow(middle);
             w.main().DeleteSelectedItem1Click();
         }},
        {"scroll to the end", [&] { table->scrollToBottom(); }},
        // As after every change (at most every 400 ms) and before every job's run.
        {"save the job list", [&] { w.main().KeptJobList().SaveNow(); }},
        {"clear the list", [&] { w.main().ClearAllItems1Click(); }},
    };

    std::printf("rows %d\n", rows);
    std::printf("%-30s %9.1f ms (%.3f ms a row, slowest %.1f ms)\n", "adding", addingMs, addingMs / rows,
                slowestAppendMs);
    bool met = true;
    for (const Action& action : actions) {
        const double ms = TimedMs(action.run);
        const bool ok = ms < ActionTargetMs;
        met = met && ok;
        std::printf("%-30s %9.1f ms %s\n", action.name, ms, ok ? "" : "(over 100 ms)");
    }
    const long usedKiB = filledKiB;
    std::printf("memory: %ld KiB at start, %ld KiB with the rows (%.0f bytes a row) %s\n", startKiB, usedKiB,
                rows > 0 ? 1024.0 * static_cast<double>(usedKiB - startKiB) / rows : 0.0,
                usedKiB < MemoryTargetKiB ? "" : "(over 200 MB)");
    met = met && usedKiB < MemoryTargetKiB;
    return met ? 0 : 1;
}
