#pragma once
// The output names of one batch whose jobs run side by side: each name is claimed on disk before
// its encoder writes it, so no two jobs, and no other program writing into the folder, pick the
// same name; a job that gives way to an output of this batch takes a numbered name and overwrites
// nothing else. Called on the host's thread, where the batch's calls are built.

#include <memory>
#include <set>
#include <string>

#include "platform/file_status.h"
#include "platform/output_reservation.h"

namespace engine {

class OutputClaims {
public:
    // The claim of one job at a time.
    struct Holder {
        std::unique_ptr<platform::OutputReservation> reservation;
        platform::FileStamp beforeClaim;  // what was there before the claim: nothing when it made the file
    };

    void Clear() { claimedThisBatch_.clear(); }

    // Claims the path for the holder's job; a refusal of Kind::None means the name is the job's.
    // mayTakeExisting: the job may overwrite a file of that name (its own output's name, with
    // overwriting on), unless a job of this batch wrote it.
    platform::NameRefusal Claim(Holder& holder, const std::string& path, bool mayTakeExisting);
    // Takes the name without claiming it, for a run that only shows what it would do: the names
    // given out count as taken all the same. False when the name is taken.
    bool ClaimDry(const std::string& path, bool mayTakeExisting);
    bool ClaimedThisBatch(const std::string& path) const { return claimedThisBatch_.count(path) != 0; }

    // The holder's job is over. Nothing half-written stays: a name that the claim made goes again,
    // and a file that the job was allowed to overwrite goes only when the job changed it.
    static void Finish(Holder& holder, bool done);

private:
    std::set<std::string> claimedThisBatch_;
};

}  // namespace engine
