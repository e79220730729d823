#pragma once
// The engine's host made of plain data: the controls it shows the batch in, the hand-off to the
// test's own thread (which plays the window's thread), a stand-in command builder and a program
// folder of its own holding an encoder (the scripted one unless the test names another).

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/encoder_command.h"
#include "core/encoder_output.h"
#include "core/job_list.h"
#include "core/run_decisions.h"
#include "core/run_state.h"
#include "engine/conversion_engine.h"
#include "engine/conversion_host.h"
#include "engine/host_thread_hand_off.h"
#include "platform/process.h"
#include "fake_controls.h"
#include "fake_prompt.h"
#include "temp_folder.h"
#include "test_os.h"

namespace enginetest {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct CellChange {
    int row;
    int subItem;
    std::string text;
};

class RecordingRows : public fakes::FakeJobRows {
public:
    void SetSubItem(int row, int subItem, const std::string& text) override
    {
        fakes::FakeJobRows::SetSubItem(row, subItem, text);
        changes.push_back({row, subItem, text});
        if (onChange) onChange(row, subItem, text);
    }
    std::vector<std::string> History(int row, int subItem) const
    {
        std::vector<std::string> texts;
        for (const CellChange& c : changes)
            if (c.row == row && c.subItem == subItem) texts.push_back(c.text);
        return texts;
    }
    std::vector<CellChange> changes;
    std::function<void(int, int, const std::string&)> onChange;
};

class TestHandOff : public engine::QueuedHandOff {
public:
    // Waits at most ms for work to be handed over.
    void WaitForWork(int ms)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        woken_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return wakes_ > 0; });
        wakes_ = 0;
    }

protected:
    void WakeWindowThread() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++wakes_;
        woken_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    int wakes_ = 0;
};

// The stand-in for the command builder: the output goes to the job's output folder under the
// source's base name, or with "-1" after it when that name is taken and the job may not overwrite
// it, and the call holds the input
// operand with "DS:\\" or "-f qt" as asked.
class StandInBuilder : public core::EncoderCommandBuilder {
public:
    explicit StandInBuilder(const core::RunState& state) : state_(state) {}

    core::EncoderCall Build(core::InputMode mode, const core::Job& job, const core::NameTest& lookAtName) const override
    {
        const std::string& sourcePath = job.source;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            calls.push_back({mode, job.id, std::this_thread::get_id(), job.threadBudget});
        }
        if (!folderError.empty()) throw core::OutputFolderError(folderError);
        const std::string stem = fs::path(sourcePath).stem().string();
        if (const auto unusable = nameErrors.find(stem); unusable != nameErrors.end())
            throw core::OutputNameError(unusable->second);
        core::EncoderCall call;
        call.outputPath = job.outputFolder + "/" + stem + "." + job.outputExtension;
        if (lookAtName(call.outputPath).answer == core::NameLook::Answer::Taken && !job.overwrite) {
            call.outputPath = job.outputFolder + "/" + stem + "-1." + job.outputExtension;
            if (lookAtName(call.outputPath).answer != core::NameLook::Answer::Free)
                throw core::OutputNameError("no free output name for " + stem);
        }
        call.arguments = {state_.appFolder + state_.encoderName, "-@", "-y"};
        if (mode == core::InputMode::QuickTime) call.arguments.insert(call.arguments.end(), {"-f", "qt"});
        call.arguments.insert(
            call.arguments.end(),
            {"-i", (mode == core::InputMode::Tolerant ? std::string("DS:\\\\") : std::string()) + sourcePath,
             call.outputPath});
        for (const std::string& argument : call.arguments) call.text += argument + " ";
        return call;
    }

    struct Call {
        core::InputMode mode;
        int row;
        std::thread::id thread;  // the thread that asked for the call
        int threadBudget;  // the threads the job's encoder may use
    };
    // Every build, in the order the lanes asked for them.
    mutable std::vector<Call> calls;
    std::string folderError;
    std::map<std::string, std::string> nameErrors;  // source's base name: why its output cannot be written

private:
    const core::RunState& state_;
    mutable std::mutex mutex_;
};

// A temp folder that plays the program folder, with the encoder copied in under its usual name.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& encoderProgram = SCRIPTED_ENCODER_PATH)
        : root_("reelvane-engine"), encoderName_(root_.AddProgram(encoderProgram, platform::EncoderFileName()))
    {
        fs::create_directory(root_.Path("out"));
    }
    std::string Slashed() const { return root_.Slashed(); }
    const std::string& EncoderName() const { return encoderName_; }
    std::string OutputFolder() const { return root_.Path("out"); }
    std::string OutputOf(const std::string& stem, const std::string& extension) const
    {
        return OutputFolder() + "/" + stem + "." + extension;
    }
    // Writes a script for the scripted encoder; the script's path is the job's source path.
    std::string Script(const std::string& fileName, const std::string& text) const
    {
        return root_.Write(fileName, text);
    }
    void RemoveEncoder() const { fs::remove(root_.Path(encoderName_)); }

private:
    fakes::TempFolder root_;
    std::string encoderName_;
};

struct EncoderStart {
    int pid;
    std::string mode;
};

// Each start of the scripted encoder on that script, in order.
inline std::vector<EncoderStart> StartsOf(const std::string& scriptPath)
{
    std::vector<EncoderStart> starts;
    std::ifstream runs(scriptPath + ".runs");
    EncoderStart start;
    while (runs >> start.pid >> start.mode) starts.push_back(start);
    return starts;
}

// True once the scripted encoder has started on that script.
inline bool Started(const std::string& scriptPath) { return !StartsOf(scriptPath).empty(); }

inline std::vector<std::string> ModesOf(const std::string& scriptPath)
{
    std::vector<std::string> modes;
    for (const EncoderStart& start : StartsOf(scriptPath)) modes.push_back(start.mode);
    return modes;
}

// True once no process of that id exists any more, not even as a zombie; waits up to two seconds.
inline bool ProcessGone(int pid)
{
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (fakes::ProcessRunning(pid)) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

inline engine::EngineTimings FastTimings()
{
    engine::EngineTimings timings;
    timings.readPauseMs = 20;
    timings.fullBarPauseMs = 10;
    timings.watchdogIntervalMs = 100;
    timings.stallTickLimit = 8;
    return timings;
}

// A look at output names that finds every name free, for a call built outside any batch.
inline core::NameLook EveryNameFree(const std::string&) { return {}; }

// The host: plain controls, served on the test's thread, showing what the engine reports as the
// window does.
class FakeHost : public engine::ConversionHost {
public:
    explicit FakeHost(engine::EngineTimings timings = FastTimings(),
                      const std::string& encoderProgram = SCRIPTED_ENCODER_PATH)
        : folder(encoderProgram), builder(state), engine(state, *this, builder, handOff, timings)
    {
        state.appFolder = folder.Slashed();
        state.encoderName = folder.EncoderName();
    }
    ~FakeHost() override { engine.Shutdown(); }

    // The next batches run that many jobs at once.
    void RunSideBySide(int jobs) { engine.RunSideBySide(jobs); }

    // Adds a checked row whose source is a script for the scripted encoder.
    std::string AddRow(const std::string& fileName, const std::string& script, const std::string& outputKey = "AVI")
    {
        const std::string path = folder.Script(fileName, script);
        rows.Append(path, {"320 x 240", "25", "00:00:02", outputKey, "", ""});
        return path;
    }

    // The job of a row, as the batch is given it; the stand-in builder needs no settings. It may
    // overwrite a file of its output's name, as the window may when told to.
    core::Job JobOf(int row) const
    {
        core::Job job;
        job.id = rows.IdOf(row);
        job.source = core::TrimBlanks(rows.Caption(row));
        job.ticked = rows.Checked(row);
        job.sourceVideoSize = rows.SubItem(row, core::VideoSizeColumn);
        job.outputExtension = core::FirstAttemptOf(rows.SubItem(row, core::OutputColumn), job.source).outputExtension;
        job.inputModes = core::InputModesOf(job.source);
        job.outputFolder = outputFolder.empty() ? folder.OutputFolder() : outputFolder;
        job.overwrite = true;
        return job;
    }
    // Every row as a job, as "Convert Now !" gives them to the engine.
    std::vector<core::Job> Jobs() const
    {
        std::vector<core::Job> jobs;
        for (int row = 0; row < rows.RowCount(); ++row) jobs.push_back(JobOf(row));
        return jobs;
    }
    // The user ticks or unticks a row; the window tells a running batch so.
    void Tick(int row, bool checked)
    {
        rows.rows[static_cast<std::size_t>(row)].checked = checked;
        if (checked)
            engine.TakeIn(rows.IdOf(row));
        else
            engine.LeaveOut(rows.IdOf(row));
    }

    void StopConvertButtonClick()
    {
        if (engine::AskAndStop(engine, prompt)) progressBar.SetPosition(0);
    }

    // Presses "Convert Now !" and serves the window until the batch's worker has ended. eachTurn runs
    // on the window's thread between pieces of handed-over work.
    void ConvertAll(const std::function<void()>& eachTurn = {})
    {
        engine.Start(Jobs());
        ServeUntil([&] { return !engine.WorkerRunning(); }, eachTurn);
        engine.WaitForWorker();
    }

    // Runs work on a worker thread as the batch would, serving the window meanwhile.
    void OnWorker(const std::function<void()>& work, const std::function<void()>& eachTurn = {})
    {
        bool finished = false;
        std::mutex mutex;
        std::thread worker([&] {
            work();
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        });
        ServeUntil(
            [&] {
                std::lock_guard<std::mutex> lock(mutex);
                return finished;
            },
            eachTurn);
        worker.join();
    }

    void ServeUntil(const std::function<bool()>& done, const std::function<void()>& eachTurn)
    {
        const auto giveUp = Clock::now() + std::chrono::seconds(60);
        while (!done() && Clock::now() < giveUp) {
            handOff.WaitForWork(5);
            handOff.RunPending();
            if (eachTurn) eachTurn();
        }
        handOff.RunPending();
    }

    std::string Progress(int row) const { return rows.SubItem(row, core::ProgressColumn); }

    // The engine's host.
    bool RequiredFilesMissing() override { return filesMissing; }
    core::OutputCheck CheckOutput(const std::string& source, const std::string& output, const std::string& key,
                                  const core::SourceRead& read) override
    {
        return checkOutput ? checkOutput(source, output, key, read) : core::OutputCheck{};
    }
    void Tell(const std::string& message) override
    {
        prompt.Ask(message, "Information", core::PromptButtons::Ok, core::PromptIcon::Information);
    }
    void BatchStarted() override
    {
        for (int row = 0; row < rows.RowCount(); ++row) rows.SetSubItem(row, core::ProgressColumn, "");
        SwitchCommands(false);
    }
    void BatchAbandoned(const std::string& why) override
    {
        ++unlocks;
        Tell(why);
    }
    void BatchEnded(const engine::BatchEnd& end) override
    {
        // As the window: the end message, unless the batch ends with powering off.
        if (end.ranToEnd && !shutDownCheck.checked) Tell("All Conversion Jobs Done!");
        SwitchCommands(true);
        ++unlocks;
        lastEnd = end;
        if (end.anyJobStarted && batchEnded) batchEnded();
        if (end.anyJobStarted && !end.stopped && shutDownCheck.checked) ++countdowns;
    }
    void JobUpdated(const engine::JobUpdate& update) override
    {
        using Stage = engine::JobUpdate::Stage;
        const int id = update.jobId;
        if (update.stage == Stage::Next) progressBar.SetPosition(0);
        if (update.stage == Stage::Started) {
            ++locks;
            startedJobs.push_back(id);
        }
        if (update.status) SetRowText(id, core::ProgressColumn, *update.status);
        if (update.percent) {
            progressBar.SetPosition(core::BarPosition(*update.percent));
            SetRowText(id, core::ProgressColumn, core::PercentText(*update.percent));
        }
        if (update.frames) SetRowText(id, core::FramesColumn, *update.frames);
        if (update.outputSize) outputSizePanel.text = core::OutputSizeText(*update.outputSize);
        if (update.duration) SetRowText(id, core::DurationColumn, *update.duration);
        if (update.line) encoderLines.push_back(*update.line);
        if (update.stage == Stage::RunEnded && update.complete) progressBar.SetPosition(100);
        if (update.stage == Stage::RunCleared) progressBar.SetPosition(0);
        if (update.stage == Stage::Finished) {
            finishedJobs.push_back(id);
            if (update.outcome) outcomes[id] = *update.outcome;
        }
    }

    ProgramFolder folder;
    core::RunState state;
    RecordingRows rows;
    fakes::FakeProgressBar progressBar;
    fakes::FakeTextField outputSizePanel;
    fakes::FakeEnableable convertNowButton, addFileButton, autoOpenMenuItem;
    fakes::FakeCheck shutDownCheck;
    fakes::FakePrompt prompt;
    std::string outputFolder;  // the jobs' output folder when not the program folder's "out"
    bool filesMissing = false;
    int locks = 0, unlocks = 0, countdowns = 0;
    std::optional<engine::BatchEnd> lastEnd;
    std::function<void()> batchEnded;
    std::function<core::OutputCheck(const std::string&, const std::string&, const std::string&,
                                    const core::SourceRead&)>
        checkOutput;
    std::vector<std::string> encoderLines;  // as the engine reported them, on the window's thread
    std::vector<int> startedJobs;  // the jobs whose first run was about to start, in that order
    std::vector<int> finishedJobs;  // the jobs the batch was done with, in that order
    std::map<int, core::JobNotes> outcomes;  // how each of them ended, as its last update said
    StandInBuilder builder;
    TestHandOff handOff;
    engine::ConversionEngine engine;

private:
    void SetRowText(int jobId, int subItem, const std::string& text)
    {
        if (const int row = rows.RowOf(jobId); row >= 0) rows.SetSubItem(row, subItem, text);
    }
    void SwitchCommands(bool enabled)
    {
        convertNowButton.SetEnabled(enabled);
        addFileButton.SetEnabled(enabled);
        autoOpenMenuItem.SetEnabled(enabled);
    }
};

// Lines of a well-behaved run: the input opens, lasts 100 s, and one report at the given time.
inline std::string GoodStart(const std::string& time = "50.00")
{
    return "print Input #0, rm, from 'x':\n"
           "print   Duration: 00:01:40.00, start: 0.000000, bitrate: 600 kb/s\n"
           "print frame=25 fps=25 q=2 size=123kB time=" +
        time + " bitrate=9kbits/s\n";
}

}  // namespace enginetest
