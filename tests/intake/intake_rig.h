#pragma once
// The adding of files over plain stand-ins: a job list, a format list, answered dialogs, an analysis
// window and a component with given findings. The rig's waits really wait (the encoder tests rely
// on the output piling up meanwhile) and hand each wait to the test, which may act as a user would.

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/format_catalogue.h"
#include "core/run_state.h"
#include "fake_controls.h"
#include "intake/file_intake.h"
#include "temp_folder.h"

namespace rig {

class FakeVideoInfo : public intake::TVFVideoInfo {
public:
    intake::VideoRecord Analyse(const std::string& fileName) override
    {
        analysed.push_back(fileName);
        const auto found = records.find(fileName);
        return found == records.end() ? intake::VideoRecord{0, 0, 0, "00:00"} : found->second;
    }
    std::map<std::string, intake::VideoRecord> records;
    std::vector<std::string> analysed;
};

class FakeSplash : public intake::AnalysisSplash {
public:
    explicit FakeSplash(fakes::Journal& journal) : journal_(journal) {}
    void ShowOnTop() override
    {
        visible = true;
        journal_.push_back("splash shown");
    }
    void ShowFileName(const std::string& fileName) override { names.push_back(fileName); }
    void Close() override
    {
        visible = false;
        journal_.push_back("splash closed");
    }
    bool Visible() const override { return visible; }
    bool visible = false;
    std::vector<std::string> names;

private:
    fakes::Journal& journal_;
};

struct Rig {
    explicit Rig(intake::TVFVideoInfo* component = nullptr, intake::IntakeOptions options = {})
        : intake(state,
                 {&rows, &format, &dialogs, &splash, &addFileButton, &convertNowButton},
                 Hooks(), component ? *component : fakeVideoInfo, options)
    {
        core::FillOutputFormatList(format);
        format.Select("MP4 - MPEG4 Video (*.mp4)");
        state.AppFolder = "/nonexistent-program-folder/";
        state.EncoderName = "no-encoder-here";
    }

    intake::IntakeHooks Hooks()
    {
        intake::IntakeHooks hooks;
        hooks.checkRequiredFiles = [this] {
            journal.push_back("check required files");
            return requiredFileMissing;
        };
        hooks.lockControls = [this] { journal.push_back("lock"); };
        hooks.unlockControls = [this] {
            journal.push_back("unlock");
            ++unlocks;
        };
        hooks.pauseMilliseconds = [this](std::uint32_t ms) {
            pauses.push_back(ms);
            if (duringPause) duringPause(ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        };
        return hooks;
    }

    // Chooses these files in the open dialog and presses "Add Files".
    void Add(std::vector<std::string> paths)
    {
        dialogs.openAnswers.push_back(std::move(paths));
        intake.AddMediaFiles();
    }

    core::RunState state;
    fakes::Journal journal;
    fakes::FakeJobRows rows;
    fakes::FakeSelector format;
    fakes::FakeFileDialogs dialogs;
    FakeSplash splash{journal};
    fakes::FakeEnableable addFileButton{"AddFileButton", &journal};
    fakes::FakeEnableable convertNowButton{"ConvertNowButton", &journal};
    FakeVideoInfo fakeVideoInfo;
    bool requiredFileMissing = false;
    int unlocks = 0;
    std::vector<std::uint32_t> pauses;
    std::function<void(std::uint32_t)> duringPause;
    intake::FileIntake intake;
};

// The texts of one row: caption and six sub-items.
inline std::vector<std::string> RowTexts(const fakes::FakeRow& row)
{
    std::vector<std::string> texts{row.caption};
    texts.insert(texts.end(), row.subItems.begin(), row.subItems.end());
    return texts;
}

// A folder of the test's own for program files and inputs.
using fakes::TempFolder;

inline std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

}  // namespace rig
