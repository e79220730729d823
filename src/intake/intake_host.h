#pragma once
// The one way out of the adding of files: what it asks of the program that shows it and what it
// reports. The window turns the reports into rows, its analysis window and its buttons; the console
// program turns each analysed file into its job.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace intake {

// What the analysis measured of one file, as the job list shows it.
struct MeasuredFile {
    std::string path;  // exactly as it was given
    std::string videoSize;  // "640 x 480"; "0 x 0" without a picture; "Unknown" when unreadable
    std::string frameRate;
    std::string duration;  // "hh:mm:ss"; empty when unknown
    // Why the file cannot be converted as it is, in the words of core::SourceProblemText (a file
    // that is empty or that this user may not read): such a file is neither measured nor probed.
    // Empty when it can be read.
    std::string problem = {};
    // The folder it came through when a folder was handed over; empty for a file given itself.
    std::string throughFolder = {};
};

class IntakeHost {
public:
    virtual ~IntakeHost() = default;

    // True when a file the program needs is missing; the host has told the user so.
    virtual bool RequiredFilesMissing() = 0;
    // The files the user chose in the open dialog with this filter; none when cancelled.
    virtual std::vector<std::string> ChosenFiles(const std::string& filter) = 0;

    // Around the whole adding, from before the dialog on; also unlocked by Cancel.
    virtual void LockControls() = 0;
    virtual void UnlockControls() = 0;

    // The analysis of the chosen files begins and ends; meanwhile no other adding or batch starts.
    virtual void AnalysisStarted() = 0;
    virtual void AnalysisEnded() = 0;
    // Folders handed over are being searched for their files; the count is not known yet.
    virtual void SearchingFolders() = 0;
    // The file that is analysed next: number of total, from 1.
    virtual void FileUnderWay(const std::string& path, std::size_t number, std::size_t total) = 0;
    // A file analysed: it becomes a ticked job for the format chosen now.
    virtual void FileAnalysed(const MeasuredFile& file) = 0;

    // Waits at least ms milliseconds while the host handles its pending events; 0 handles them once.
    virtual void Wait(std::uint32_t ms) = 0;
};

// A host without a window: no dialog to answer, nothing to lock or show, no events to handle; only
// the analysed files are its own business.
class WindowlessIntakeHost : public IntakeHost {
public:
    bool RequiredFilesMissing() override { return false; }
    std::vector<std::string> ChosenFiles(const std::string&) override { return {}; }
    void LockControls() override {}
    void UnlockControls() override {}
    void AnalysisStarted() override {}
    void AnalysisEnded() override {}
    void SearchingFolders() override {}
    void FileUnderWay(const std::string&, std::size_t, std::size_t) override {}
    void Wait(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace intake
