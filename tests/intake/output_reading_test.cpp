// Reading real outputs of the encoder back: a whole one, one cut off, one without sound.
#include <gtest/gtest.h>

#include <filesystem>

#include "intake/output_reading.h"
#include "intake_rig.h"
#include "platform/process.h"

namespace {

// Converts the source with the real encoder, the extra options before the output.
std::string Convert(const rig::TempFolder& folder, const std::string& source, const std::string& outputName,
                    std::vector<std::string> extra = {})
{
    // The extra options go between the input and the output, so they act on the output: "-an"
    // there gives a file without sound.
    std::string output = folder.Path(outputName);
    std::vector<std::string> arguments = {VTRANS_PROGRAM, "-@", "-y", "-i", source};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.push_back(output);
    std::string whyNot;
    auto encoder = platform::ChildProcess::Start(arguments, folder.Slashed(), &whyNot);
    EXPECT_TRUE(encoder) << whyNot;
    // The check above does not leave the function, since a fatal one needs a void return type;
    // this return keeps a null encoder from being used below.
    if (!encoder) return output;
    char chunk[256];
    // Drains the output before waiting: an encoder blocked on a full pipe would never exit, and
    // Wait would hang.
    while (encoder->Read(chunk, sizeof chunk) > 0) {}
    EXPECT_EQ(encoder->Wait(), 0) << outputName;
    return output;
}

// Keeps the leading share of the bytes, rounded down: 0.5 of 1001 bytes leaves 500. The original
// stays whole for its own case. The name must be new in the folder, as copy_file throws on an
// existing target.
std::string CutCopy(const rig::TempFolder& folder, const std::string& path, const std::string& name, double share)
{
    std::string copy = folder.Path(name);
    std::filesystem::copy_file(path, copy);
    std::filesystem::resize_file(
        copy, static_cast<std::uintmax_t>(static_cast<double>(std::filesystem::file_size(copy)) * share));
    return copy;
}

TEST(OutputCheck, RealOutputsOfTheEncoder)
{
    const std::string source = std::string(FIXTURES) + "/rv20_640x480_10s.rm";
    rig::TempFolder folder;
    const std::string goodAvi = Convert(folder, source, "good.avi");
    const std::string goodMp3 = Convert(folder, source, "good.mp3");
    const std::string soundless = Convert(folder, source, "soundless.avi", {"-an"});
    const std::string cutAvi = CutCopy(folder, goodAvi, "cut.avi", 0.5);
    const std::string cutMp3 = CutCopy(folder, goodMp3, "cut.mp3", 0.5);
    const std::string goodMp4 = Convert(folder, source, "good.mp4");
    // Losing the last tenth is enough to make the MP4 unreadable, while the AVI and MP3 cut in
    // half still open and just come out shorter.
    const std::string cutMp4 = CutCopy(folder, goodMp4, "cut.mp4", 0.9);
    const std::string text = folder.Write("notes.avi", "not a movie");

    // Each case holds the output, the format key it is checked against and the expected text. The
    // key decides what must be present: the same good.mp3 passes as "MP3" but has "no picture" as
    // "AVI".
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {goodAvi, "AVI", "passed"},
        {goodMp3, "MP3", "passed"},
        {goodMp4, "MP4", "passed"},
        {soundless, "AVI", "no sound"},
        {cutAvi, "AVI", "shorter than the source"},
        {cutMp3, "MP3", "shorter than the source"},
        {cutMp4, "MP4", "the output cannot be read"},
        {text, "AVI", "the output cannot be read"},
        {folder.Path("missing.avi"), "AVI", "the output cannot be read"},
        {goodMp3, "AVI", "no picture"},
    };
    for (const auto& [output, key, expected] : cases)
        EXPECT_EQ(core::OutputCheckText(intake::CheckOutput(source, output, key)), expected) << output;
}

TEST(OutputCheck, SoundFarShorterThanTheSourcesIsShorter)
{
    // RealAudio 1.0 beside pictures: the container states no length for the sound, its samples do.
    const std::string source = std::string(FIXTURES) + "/ra144_beside_pictures.rm";
    // Guards the premise of the checks below: the sound length must be known, or a lost sound
    // could not be told from a whole one.
    EXPECT_NEAR(intake::ReadMediaSummary(source).soundSeconds, 5, 0.1);
    rig::TempFolder folder;
    const std::string whole = Convert(folder, source, "whole.mp4");
    EXPECT_EQ(core::OutputCheckText(intake::CheckOutput(source, whole, "MP4")), "passed");
    const std::string lost = std::string(FIXTURES) + "/sound_lost.mp4";
    EXPECT_EQ(core::OutputCheckText(intake::CheckOutput(source, lost, "MP4")), "shorter than the source");

    // RealAudio 1.0 alone states no length at all: the sound the encoder read is the measure.
    const std::string alone = std::string(FIXTURES) + "/ra144.ra";
    // Zero means that no length is known, so comparing with the source's summary alone could not
    // show the loss.
    EXPECT_EQ(intake::ReadMediaSummary(alone).soundSeconds, 0);
    // The 6.02 seconds come back in the message as "6.0", rounded to one decimal, beside the 0.1
    // seconds found in the output.
    const core::SourceRead soundRead{0, 6.02};
    EXPECT_EQ(core::OutputCheckText(intake::CheckOutput(alone, lost, "MP4", soundRead)),
              "the output is shorter than what was read from the source: 0.1 of 6.0 s");
    // The same measure must let a full conversion pass, so the message above comes from the short
    // output and not from the missing length.
    EXPECT_EQ(core::OutputCheckText(intake::CheckOutput(alone, Convert(folder, alone, "alone.mp3"), "MP3", soundRead)),
              "passed");
}

TEST(OutputCheck, SummaryOfASource)
{
    const core::MediaSummary summary = intake::ReadMediaSummary(std::string(FIXTURES) + "/rv20_640x480_10s.rm");
    EXPECT_TRUE(summary.opened);
    EXPECT_TRUE(summary.hasPicture);
    EXPECT_TRUE(summary.hasSound);
    // The tolerance leaves room for a container length that is not exactly ten seconds.
    EXPECT_NEAR(summary.seconds, 10, 0.2);
}

}  // namespace
