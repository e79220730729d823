#pragma once
// The adding of files' host for tests: answers the open dialog as FakeFileDialogs does, keeps
// every report, and turns each analysed file into a row as the window does, for a format key the
// test sets. Its waits really wait, and each is handed to the test, which may act as a user would.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fake_controls.h"
#include "intake/intake_host.h"
#include "intake/row_texts.h"

namespace fakes {

class FakeIntakeHost : public intake::IntakeHost {
public:
    bool RequiredFilesMissing() override
    {
        journal.push_back("check required files");
        return requiredFileMissing;
    }
    std::vector<std::string> ChosenFiles(const std::string& filter) override { return dialogs.OpenFiles(filter); }
    void LockControls() override { journal.push_back("lock"); }
    void UnlockControls() override
    {
        journal.push_back("unlock");
        ++unlocks;
    }
    void AnalysisStarted() override
    {
        analysisShown = true;
        journal.push_back("analysis started");
    }
    void AnalysisEnded() override
    {
        analysisShown = false;
        journal.push_back("analysis ended");
    }
    void SearchingFolders() override { journal.push_back("searching folders"); }
    void FileUnderWay(const std::string& path, std::size_t number, std::size_t total) override
    {
        underWay.push_back(path);
        counts.push_back(std::to_string(number) + " of " + std::to_string(total));
    }
    void FileAnalysed(const intake::MeasuredFile& file) override
    {
        rows.push_back({file.path, intake::JobSubItems(file, formatKey), true});
        problems.push_back(file.problem);
    }
    void Wait(std::uint32_t ms) override
    {
        waits.push_back(ms);
        if (duringWait) duringWait(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

    std::string formatKey = "MP4";
    bool requiredFileMissing = false;
    FakeFileDialogs dialogs;  // the open dialog's answers and the filters it was shown with
    std::function<void(std::uint32_t ms)> duringWait;

    Journal journal;
    std::vector<std::string> underWay;
    std::vector<std::string> counts;  // "number of total" for each file under way
    std::vector<FakeRow> rows;
    std::vector<std::string> problems;  // what the user is told of each row's file; mostly nothing
    std::vector<std::uint32_t> waits;
    bool analysisShown = false;
    int unlocks = 0;
};

}  // namespace fakes
