#pragma once
// The adding of files over the shared fake host and a component with given findings.

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/run_state.h"
#include "fake_intake_host.h"
#include "intake/file_intake.h"
#include "temp_folder.h"

namespace rig {

class FakeVideoInfo : public intake::MediaInformationComponent {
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

// The adding of files over the shared fake host, with a missing encoder unless a test gives one.
struct Rig {
    explicit Rig(intake::MediaInformationComponent* component = nullptr, intake::IntakeOptions options = {})
        : intake(state, host, component ? *component : fakeVideoInfo, options)
    {
        state.appFolder = "/nonexistent-program-folder/";
        state.encoderName = "no-encoder-here";
    }

    // Chooses these files in the open dialog and presses "Add Files".
    void Add(std::vector<std::string> paths)
    {
        host.dialogs.openAnswers.push_back(std::move(paths));
        intake.AddMediaFiles();
    }

    core::RunState state;
    fakes::FakeIntakeHost host;
    FakeVideoInfo fakeVideoInfo;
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
