#include "engine/output_claims.h"

#include "platform/platform.h"

namespace engine {

platform::NameRefusal OutputClaims::Claim(Holder& holder, const std::string& path, bool mayTakeExisting)
{
    // The retry of a job builds its name again: the name it claimed is still its own, unless the
    // failed attempt's output was removed and someone else has claimed the name meanwhile.
    if (holder.reservation && holder.reservation->Path() == path) {
        if (platform::FileExists(path)) return {};
        holder.reservation.reset();
    }
    platform::OutputReservation::Claim claim =
        platform::OutputReservation::Reserve(path, mayTakeExisting && !ClaimedThisBatch(path));
    if (!claim.reservation) return claim.refusal;
    holder.beforeClaim = claim.reservation->How() == platform::OutputReservation::Kind::Created
        ? platform::FileStamp{}
        : platform::StampOf(path);
    holder.reservation = std::move(claim.reservation);
    claimedThisBatch_.insert(path);
    return {};
}

bool OutputClaims::ClaimDry(const std::string& path, bool mayTakeExisting)
{
    if (ClaimedThisBatch(path) || (platform::FileExists(path) && !mayTakeExisting)) return false;
    claimedThisBatch_.insert(path);
    return true;
}

void OutputClaims::Finish(Holder& holder, bool done)
{
    if (!holder.reservation) return;
    if (!done) platform::RemoveIfWrittenSince(holder.reservation->Path(), holder.beforeClaim);
    holder.reservation.reset();
}

}  // namespace engine
