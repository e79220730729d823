#pragma once
// The output names of one batch whose jobs run side by side: each name is claimed on disk before
// its encoder writes it, so no two jobs, and no other program writing into the folder, pick the
// same name; a job that gives way to an output of this batch takes a numbered name and overwrites
// nothing else. Any thread: the lanes claim as they build their calls.

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "core/output_naming.h"
#include "platform/file_status.h"
#include "platform/output_reservation.h"

namespace engine {

// The refusal of a name as the naming rule reads it: in use is Taken, any other refusal Unusable
// with its reason ("cannot write into FOLDER: permission denied", "the output name is too long").
core::NameLook NameLookOf(const platform::NameRefusal& refusal, const std::string& path);

// Looks at the name without claiming it.
core::NameLook LookAtOutputName(const std::string& path);

class OutputClaims {
public:
    // The claim of one job at a time.
    struct Holder {
        std::unique_ptr<platform::OutputReservation> reservation;
        platform::FileStamp beforeClaim;  // what was there before the claim: nothing when it made the file
        platform::FileStamp placeholder;  // the empty file the claim made, as it made it; none otherwise
    };

    void Clear();

    // Claims the path for the holder's job; a refusal of Kind::None means the name is the job's.
    // mayTakeExisting: the job may overwrite a file of that name (its own output's name, with
    // overwriting on), unless a job of this batch wrote it.
    platform::NameRefusal Claim(Holder& holder, const std::string& path, bool mayTakeExisting);
    // Takes the name without claiming it, for a run that only shows what it would do: the names
    // given out count as taken all the same. False when the name is taken.
    bool ClaimDry(const std::string& path, bool mayTakeExisting);
    bool ClaimedThisBatch(const std::string& path) const;

    // The holder's job is over. Nothing half-written stays: a name that the claim made goes again,
    // and a file that the job was allowed to overwrite goes only when the job changed it.
    static void Finish(Holder& holder, bool done);
    // The holder's job is over, and what its runs left stands as the runs' verdicts left it: only
    // the claim's own empty file goes, when nothing has written it since.
    static void Release(Holder& holder);
    // Removes what a run wrote under the name since before, as platform::RemoveIfWrittenSince
    // does; true when a file went. When the file is the holder's claimed one, it goes while the
    // claim still keeps others away, and the claim goes with it: on Windows a claimed file's name
    // stays taken until the claim lets go, and a retry that wrote into it would lose its output as
    // the claim let go. The job's next build claims the name afresh.
    static bool RemoveWritten(Holder& holder, const std::string& path, const platform::FileStamp& before);
    // The claim's own empty file is there as the claim made it: no run has written the output.
    static bool Untouched(const Holder& holder);

private:
    mutable std::mutex mutex_;
    std::set<std::string> claimedThisBatch_;
};

}  // namespace engine
