#pragma once
// The conversion engine over the main window: the window as the engine's host, turning the job
// list's rows into jobs and the engine's reports into row texts, the bar and the status bar, and
// the hand-off that carries the worker's work onto the window's thread.

#include <QElapsedTimer>
#include <QProgressBar>
#include <QAbstractItemView>
#include <map>
#include <set>
#include <optional>

#include "app/qt_hand_off.h"
#include "core/batch_progress.h"
#include "engine/conversion_engine.h"
#include "engine/conversion_host.h"

namespace app {

class JobsMenu;
class TForm1;

struct ConversionWidgets {
    QProgressBar* progressBar1;
    QWidget* convertNowButton;
    QWidget* addFileButton;
    QAbstractItemView* listView1;  // its popup menu is switched off while a batch runs
    JobsMenu* jobCommands;  // the popup's commands, switched off with it in the menu bar too
};

class ConversionLink : public engine::ConversionHost {
public:
    ConversionLink(TForm1& form, const ConversionWidgets& widgets, const engine::EngineTimings& timings);
    engine::ConversionEngine& Engine() { return engine_; }
    const engine::ConversionEngine& Engine() const { return engine_; }
    // "Convert Now !": every row as a job, with the settings the window shows now, unless a batch runs.
    void StartBatch();
    // The next batches run that many jobs at once; above 1 the bar and the status bar show the batch.
    void SetJobsAtATime(int jobs);
    bool SideBySide() const { return sideBySide_; }  // the last batch ran jobs side by side
    // The job one job at a time runs now, as the engine's updates tell it; none between jobs.
    std::optional<int> RunningJob() const { return runningJob_; }
    // Of a batch side by side: its time left, and the output size a job has reached.
    std::optional<core::TimeLeft> BatchTimeLeft() const;
    std::optional<std::string> OutputSizeOf(int jobId) const;

    bool RequiredFilesMissing() override;
    core::OutputCheck CheckOutput(const std::string& source, const std::string& output, const std::string& extension,
                                  const core::SourceRead& read) override;

    void Tell(const std::string& message) override;
    void BatchStarted() override;
    void BatchAbandoned(const std::string& why) override;
    void BatchEnded(const engine::BatchEnd& end) override;

    // The update applied to the job's row, the bar and the status bar; the encoder's lines are
    // left to the output window, which reads the job's notes.
    void JobUpdated(const engine::JobUpdate& update) override;
    void JobOutputClaimed(int jobId, const std::string& path, const core::FileStamp& before) override;

private:
    bool ShutsDownAfterBatch() const;
    void JobNext();
    void JobStarted(int jobId);
    void JobStatus(int jobId, const std::string& status);
    void JobProgress(int jobId, double percent);
    void JobOutputSize(int jobId, const std::string& kilobytes);
    void RunEnded(bool complete);
    void RunCleared();
    void JobFinished(int jobId, const core::JobNotes& outcome);
    // A row ticked, unticked or removed while a batch runs tells the engine so.
    void FollowTicks();
    void SwitchBatchCommands(bool enabled);
    void SetRowText(int jobId, int subItem, const std::string& text);
    void ShowBatchProgress();
    // "2 of 3 jobs done", and how many failed and were skipped when any did.
    static QString CountText(const core::BatchProgress& batch);

    TForm1& form_;
    ConversionWidgets widgets_;
    QtHandOff handOff_;
    std::set<int> tickedJobs_;  // of the batch being started
    std::optional<int> runningJob_;
    bool sideBySide_ = false;  // the bar and the status bar show the batch, not the running job
    core::BatchProgress batch_;
    QElapsedTimer batchClock_;
    std::map<int, std::string> outputSizes_;  // by job id, side by side
    engine::ConversionEngine engine_;  // last, so it ends the batch while everything above still exists
};

}  // namespace app
