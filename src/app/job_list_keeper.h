#pragma once
// The job list on disk: saved soon after every change, offered back at the next start when jobs
// were left not done, and kept by one window at a time.

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/controls.h"
#include "core/job_list_file.h"
#include "core/job_table.h"

class QAbstractItemModel;

namespace platform {
class ExclusiveHold;
}

namespace app {

struct KeptWindow {
    QAbstractItemModel* shown;  // the jobs as the window shows them, watched for changes
    core::JobTable& jobs;
    core::Selector& outputFormat;
    // Selects the format of that name, if listed, and applies it as a user's choice would.
    std::function<void(const std::string&)> chooseFormat;
    std::function<core::Prompt&()> prompt;
    std::function<bool()> batchRunning;
};

class JobListKeeper : public QObject {
public:
    JobListKeeper(const std::string& appFolder, KeptWindow window, QObject* parent);
    ~JobListKeeper() override;

    // Once, as the window first shows: a list left with jobs not done is offered back, and what
    // unfinished runs wrote goes. A window that cannot keep the list says so instead, and so does
    // one that found a list it cannot take.
    void OfferRestore();

    // The job of that id is about to write this output; on disk before this returns, so that a
    // crash that follows still knows whose file it is.
    void NoteOutputClaim(int jobId, const std::string& path, const core::FileStamp& before);
    // The batch is done with that job: its outcome is on disk before this returns, so that a crash
    // that follows never takes its finished output for one cut short.
    void NoteJobFinished(int jobId);
    // The batch has ended: its outputs are settled.
    void NoteBatchEnded();

    void SaveNow();
    // The program ends normally: the last change is saved, and with no batch running the list says
    // that nothing was cut off. The window calls this before its rows go; nothing is saved after.
    void SaveAtEnd();
    bool KeepsList() const { return hold_ != nullptr; }
    const std::string& FilePath() const { return path_; }

private:
    // What the last session left, read before anything could be saved over it.
    void ReadSavedList();
    void Changed();
    void Write(bool endedCleanly);
    void TellOnce(const QString& text);
    void CleanUnfinishedOutputs(const core::SavedJobList& list);
    void Restore(const core::SavedJobList& list);

    KeptWindow window_;
    std::string path_;  // where this window saves
    std::string readPath_;  // where the last list is read from
    std::unique_ptr<platform::ExclusiveHold> hold_;
    QString holdProblem_;  // why this window keeps no list
    std::optional<core::JobListParse> found_;  // the last session's list, when there was one to read
    QString refusal_;  // why it is not restored
    bool leftAlone_ = false;  // the saved list is one this window must not save over
    // By job id: rows may be removed while a batch runs, so a claim's row is looked up as it is saved.
    std::map<int, core::OutputClaim> claims_;
    QTimer saveTimer_;
    bool endSaved_ = false;
    bool saveFailureTold_ = false;
};

}  // namespace app
