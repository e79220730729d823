/*
 * Keeps the window's job list in a file, so that jobs left undone can be offered at the next
 * start. The constructor takes an exclusive hold and reads the earlier list; OfferRestore later
 * asks about it and fills the rows. Changes in the rows reach Write through a timer, while output
 * claims are written at once. Without the hold, or with leftAlone_ set, nothing is written. The
 * last save, when the program quits, alone can mark the list as cleanly ended.
 */
#include "app/job_list_keeper.h"

#include <QCoreApplication>
#include <QAbstractItemModel>

#include "app/path_text.h"
#include "core/required_files.h"
#include "platform/file_status.h"
#include "platform/settings_storage.h"

namespace app {

namespace {

// Progress lines change a row twice a second per job; the file follows at this pace at most.
constexpr int SavePauseMs = 400;
constexpr const char* HoldSuffix = ".lock";

// Callers wrap their literals in QT_TRANSLATE_NOOP because the tool that collects texts cannot see
// one that arrives here as a variable.
QString Translated(const char* text) { return QCoreApplication::translate("JobList", text); }

QString WhyNotRestored(core::JobListRead outcome)
{
    switch (outcome) {
    case core::JobListRead::TooLarge:
        return Translated(QT_TRANSLATE_NOOP("JobList", "The saved job list is too large and was not restored."));
    case core::JobListRead::Newer:
        return Translated(QT_TRANSLATE_NOOP("JobList",
                                            "The saved job list comes from a newer version of this program and was "
                                            "not restored.\n\rIt is kept as it is: the jobs of this window are not "
                                            "saved and will not be offered again after a restart."));
    case core::JobListRead::Damaged:
    case core::JobListRead::Read: break;
    }
    return Translated(QT_TRANSLATE_NOOP("JobList", "The saved job list is damaged and was not restored."));
}

QString SaveProblem(const std::string& path, const std::string& error)
{
    return Translated(QT_TRANSLATE_NOOP("JobList", "The job list could not be saved to %1\n\r(%2)."))
        .arg(ShownPath(path), QString::fromStdString(error));
}

}  // namespace

JobListKeeper::JobListKeeper(const std::string& appFolder, KeptWindow window, QObject* parent)
    : QObject(parent), window_(std::move(window))
{
    // The same facts answer two questions, and the places may differ: a list can be read from one
    // folder and saved to another. The lock stands beside the file to write.
    const core::SettingsPlaceFacts facts = platform::SettingsFileFacts(appFolder, core::JobListFileName);
    path_ = platform::SettingsFilePath(core::SettingsPlaceToWrite(facts), appFolder, core::JobListFileName);
    readPath_ = platform::SettingsFilePath(core::SettingsPlaceToRead(facts), appFolder, core::JobListFileName);

    platform::ExclusiveHold::Attempt attempt = platform::ExclusiveHold::Take(path_ + HoldSuffix);
    hold_ = std::move(attempt.hold);
    if (attempt.outcome == platform::ExclusiveHold::Outcome::HeldElsewhere)
        holdProblem_ = Translated(QT_TRANSLATE_NOOP("JobList",
                                                    "Another window of this program keeps the job list. The jobs of "
                                                    "this window are not saved and will not be offered again after a "
                                                    "restart."));
    else if (!hold_)
        holdProblem_ = SaveProblem(path_, attempt.error);
    // Leaving here means no signal is connected and no old list is read; OfferRestore then shows
    // holdProblem_ instead of a question.
    if (!hold_) return;
    // Read now, before any save of this window can replace the earlier list.
    ReadSavedList();

    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(SavePauseMs);
    connect(&saveTimer_, &QTimer::timeout, this, &JobListKeeper::SaveNow);
    QAbstractItemModel* model = window_.shown;
    connect(model, &QAbstractItemModel::dataChanged, this, &JobListKeeper::Changed);
    connect(model, &QAbstractItemModel::rowsInserted, this, &JobListKeeper::Changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &JobListKeeper::Changed);
    connect(model, &QAbstractItemModel::modelReset, this, &JobListKeeper::Changed);
    // The program may end without closing the window (the File menu's Exit).
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &JobListKeeper::SaveAtEnd);
}

JobListKeeper::~JobListKeeper() = default;

void JobListKeeper::SaveAtEnd()
{
    // After this save endSaved_ makes SaveNow do nothing, so rows removed while the program closes
    // do not empty the stored list.
    if (!hold_ || endSaved_) return;
    endSaved_ = true;
    // A running batch or a claim still open counts as an unclean end, even when the program quits
    // in the ordinary way.
    Write(!window_.batchRunning() && claims_.empty());
}

void JobListKeeper::ReadSavedList()
{
    // No earlier list: found_ and refusal_ both stay empty, and OfferRestore has nothing to say.
    if (readPath_.empty()) return;
    const platform::WholeFile file = platform::ReadWholeFile(readPath_, core::MaxJobListFileBytes);
    if (file.outcome == platform::WholeFile::Outcome::Failed) {
        // A failed read says nothing about the content, which may be sound, so the file is not
        // overwritten as a damaged one would be.
        leftAlone_ = true;
        refusal_ = Translated(QT_TRANSLATE_NOOP("JobList",
                                                "The saved job list %1 could not be read (%2) and was not restored."
                                                "\n\rIt is kept as it is: the jobs of this window are not saved and "
                                                "will not be offered again after a restart."))
                       .arg(ShownPath(readPath_), QString::fromStdString(file.error));
        return;
    }
    found_ = file.outcome == platform::WholeFile::Outcome::TooLarge
        ? core::JobListParse{core::JobListRead::TooLarge, {}}
        : core::ParseJobListFile(file.content);
    if (found_->outcome == core::JobListRead::Read) return;
    // A newer version's list holds what this one cannot write back: it waits for that version.
    leftAlone_ = found_->outcome == core::JobListRead::Newer;
    // found_ keeps its value here, but OfferRestore looks at refusal_ first and never offers this
    // list.
    refusal_ = WhyNotRestored(found_->outcome);
}

void JobListKeeper::Changed()
{
    // A running timer is not started again. Changes at 0, 100 and 390 ms give one save at about
    // 400 ms; restarting at each change would put the save off for as long as progress keeps
    // coming.
    if (!saveTimer_.isActive()) saveTimer_.start();
}

void JobListKeeper::SaveNow()
{
    // Saved as not cleanly ended, so if the program dies later the file already says so.
    if (hold_ && !endSaved_) Write(false);
}

void JobListKeeper::Write(bool endedCleanly)
{
    // This write covers whatever change the timer was waiting to save.
    saveTimer_.stop();
    if (leftAlone_) return;
    std::vector<core::OutputClaim> claims;
    // Claims are kept by job id because rows move. The row is looked up at each write: if job 7
    // stood in row 3 and row 1 was removed, its claim is saved with row 2.
    for (const auto& [jobId, claim] : claims_) {
        // A removed row's job has no place in the list to restore; its claim goes with it.
        const int row = window_.jobs.RowOf(jobId);
        if (row < 0) continue;
        claims.push_back(claim);
        claims.back().row = row;
    }
    core::SavedJobList list = core::CollectJobList(window_.jobs, window_.outputFormat.Text(), std::move(claims));
    list.endedCleanly = endedCleanly;
    std::string error;
    if (platform::ReplaceFileContent(path_, core::JobListFileText(list), error)) return;
    TellOnce(SaveProblem(path_, error));
}

void JobListKeeper::TellOnce(const QString& text)
{
    if (saveFailureTold_) return;
    // Set before the box opens, so a save failing meanwhile does not open a second one. The flag
    // also serves the hold problem.
    saveFailureTold_ = true;
    window_.prompt().Ask(text.toStdString(), core::InformationCaption, core::PromptButtons::Ok,
                         core::PromptIcon::Warning);
}

void JobListKeeper::NoteOutputClaim(int jobId, const std::string& path, const core::FileStamp& before)
{
    // The 0 only fills the row field until Write sets it. The save does not wait for the timer:
    // should the program die during the job, the file must already name the output and its earlier
    // stamp. A second claim for the same job replaces the first.
    claims_[jobId] = {0, path, before};
    SaveNow();
}

void JobListKeeper::NoteJobFinished(int jobId)
{
    // A job without a claim erases nothing and causes no write.
    if (claims_.erase(jobId) != 0) SaveNow();
}

void JobListKeeper::NoteBatchEnded()
{
    // Drops the claims of jobs that never reported an end; left in place, they would make
    // SaveAtEnd record an unclean end.
    if (claims_.empty()) return;
    claims_.clear();
    Changed();
}

void JobListKeeper::OfferRestore()
{
    if (!hold_) {
        TellOnce(holdProblem_);
        return;
    }
    if (!refusal_.isEmpty()) {
        window_.prompt().Ask(refusal_.toStdString(), core::InformationCaption, core::PromptButtons::Ok,
                             core::PromptIcon::Warning);
        return;  // a damaged or too large list is replaced by this window's list at its first save
    }
    if (!found_) return;
    const core::JobListParse parse = std::move(*found_);
    // Emptied before any question is asked, so a second call cannot offer the same list again.
    found_.reset();
    // Broken files under converted names help nobody, whether or not the jobs come back.
    CleanUnfinishedOutputs(parse.list);
    const QString question =
        Translated(QT_TRANSLATE_NOOP("JobList",
                                     "The job list of the last session has jobs that are not done (%1). Restore it?"))
            .arg(core::JobsNotDone(parse.list));
    // When OffersRestore says no, the question is skipped, yet the cleaning above and the save
    // below still happen. After a No answer the file holds just this window's own rows.
    if (core::OffersRestore(parse.list) &&
        window_.prompt().Ask(question.toStdString(), Translated(QT_TRANSLATE_NOOP("JobList", "Confirm")).toStdString(),
                             core::PromptButtons::YesNo, core::PromptIcon::Question) == core::PromptAnswer::Yes)
        Restore(parse.list);
    // The old claims are settled: the file must not name them again.
    SaveNow();
}

void JobListKeeper::CleanUnfinishedOutputs(const core::SavedJobList& list)
{
    for (const core::OutputClaim& claim : core::OutputsLeftUnfinished(list))
        platform::RemoveIfWrittenSince(claim.path, claim.before);
}

void JobListKeeper::Restore(const core::SavedJobList& list)
{
    window_.chooseFormat(list.format);
    // Added rows may start the save timer through the model's signals; the SaveNow that follows in
    // OfferRestore stops it and writes them once.
    core::AppendJobs(window_.jobs, core::JobsToRestore(list));
}

}  // namespace app
