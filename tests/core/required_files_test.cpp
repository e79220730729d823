/*
 * Runs core::CheckRequiredFiles against a fake disk and a fake prompt, and checks what it returns,
 * asks, tests and unlocks. RunCheck wires the callbacks, makes the one call and copies what
 * happened into an Outcome for the tests to compare. Existence comes from the set of bare names a
 * test passes in, so no disk needs preparing.
 */
#include "core/required_files.h"

#include <gtest/gtest.h>

#include <set>

#include "fake_prompt.h"

namespace {

const std::vector<std::string> ThreeNames = {"vtrans.exe", "avcodec.dll", "avformat.dll"};

struct Outcome {
    // True when a file is missing, false when all are there.
    bool result;
    std::vector<fakes::AskedPrompt> asked;
    int unlocks = 0;
    std::vector<std::string> tested;
};

Outcome RunCheck(const std::set<std::string>& present, const std::vector<std::string>& names = ThreeNames)
{
    Outcome outcome;
    fakes::FakePrompt prompt;
    core::RequiredFilesCheck check;
    check.appFolder = "/opt/reelvane/";
    check.requiredNames = names;
    check.fileExists = [&](const std::string& path) {
        // Logged before the answer, so the path of the missing file is in the list too.
        outcome.tested.push_back(path);
        // The set holds bare names, so the 14 characters of the folder are cut off; a path shorter
        // than the folder would make substr throw.
        return present.count(path.substr(check.appFolder.size())) > 0;
    };
    check.prompt = &prompt;
    check.unlockControls = [&] { ++outcome.unlocks; };
    outcome.result = core::CheckRequiredFiles(check);
    outcome.asked = prompt.asked;
    return outcome;
}

}  // namespace

TEST(CheckRequiredFiles, AllPresentSaysNothingAndUnlocks)
{
    const Outcome o = RunCheck({"vtrans.exe", "avcodec.dll", "avformat.dll"});
    EXPECT_FALSE(o.result);
    EXPECT_TRUE(o.asked.empty());
    EXPECT_EQ(o.unlocks, 1);
    EXPECT_EQ(o.tested,
              (std::vector<std::string>{"/opt/reelvane/vtrans.exe", "/opt/reelvane/avcodec.dll",
                                        "/opt/reelvane/avformat.dll"}));
}

TEST(CheckRequiredFiles, AnyMissingFileGivesOneMessageAndStillUnlocks)
{
    const std::set<std::string> cases[] = {
        {"avcodec.dll", "avformat.dll"},  // encoder missing
        {"vtrans.exe", "avformat.dll"},  // library missing
        {"vtrans.exe", "avcodec.dll"},  // last file missing
        {},  // everything missing
    };
    for (const auto& present : cases) {
        const Outcome o = RunCheck(present);
        EXPECT_TRUE(o.result);
        ASSERT_EQ(o.asked.size(), 1u);
        EXPECT_EQ(o.asked[0].text, "A required file is missing!\n\rPlease re-install this software");
        EXPECT_EQ(o.asked[0].caption, "Information");
        EXPECT_EQ(o.asked[0].buttons, core::PromptButtons::Ok);
        EXPECT_EQ(o.unlocks, 1);
    }
}

TEST(CheckRequiredFiles, StopsTestingAtTheFirstMissingFile)
{
    // avformat.dll is present but never asked for, because avcodec.dll before it has already
    // failed.
    const Outcome o = RunCheck({"vtrans.exe", "avformat.dll"});
    EXPECT_EQ(o.tested, (std::vector<std::string>{"/opt/reelvane/vtrans.exe", "/opt/reelvane/avcodec.dll"}));
}
