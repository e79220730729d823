#include "engine/output_claims.h"

#include "platform/platform.h"

namespace engine {

using Kind = platform::NameRefusal::Kind;

core::NameLook NameLookOf(const platform::NameRefusal& refusal, const std::string& path)
{
    switch (refusal.kind) {
    case Kind::None: return {};
    case Kind::InUse: return {core::NameLook::Answer::Taken, {}};
    case Kind::NameTooLong: return {core::NameLook::Answer::Unusable, core::NameTooLongText};
    case Kind::FolderRefused: break;
    }
    return {core::NameLook::Answer::Unusable, core::CannotWriteIntoText(platform::FolderOf(path), refusal.systemWords)};
}

core::NameLook LookAtOutputName(const std::string& path) { return NameLookOf(platform::LookAtOutputName(path), path); }

void OutputClaims::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    claimedThisBatch_.clear();
}

bool OutputClaims::ClaimedThisBatch(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return claimedThisBatch_.count(path) != 0;
}

platform::NameRefusal OutputClaims::Claim(Holder& holder, const std::string& path, bool mayTakeExisting)
{
    // The retry of a job builds its name again: the name it claimed is still its own, unless the
    // failed attempt's output was removed (and the claim with it), or someone removed the file.
    if (holder.reservation && holder.reservation->Path() == path) {
        if (platform::FileExists(path)) return {};
        holder.reservation.reset();
    }
    // Whether a job of this batch has the name and the claim on disk go together, so that no other
    // lane takes a name between the two.
    std::lock_guard<std::mutex> lock(mutex_);
    platform::OutputReservation::Claim claim =
        platform::OutputReservation::Reserve(path, mayTakeExisting && claimedThisBatch_.count(path) == 0);
    if (!claim.reservation) return claim.refusal;
    const bool made = claim.reservation->How() == platform::OutputReservation::Kind::Created;
    holder.beforeClaim = made ? platform::FileStamp{} : platform::StampOf(path);
    holder.placeholder = made ? platform::StampOf(path) : platform::FileStamp{};
    holder.reservation = std::move(claim.reservation);
    claimedThisBatch_.insert(path);
    return {};
}

bool OutputClaims::ClaimDry(const std::string& path, bool mayTakeExisting)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (claimedThisBatch_.count(path) != 0 || (platform::FileExists(path) && !mayTakeExisting)) return false;
    claimedThisBatch_.insert(path);
    return true;
}

bool OutputClaims::Untouched(const Holder& holder)
{
    return holder.reservation && holder.placeholder.exists &&
        platform::StampOf(holder.reservation->Path()) == holder.placeholder;
}

void OutputClaims::Release(Holder& holder)
{
    if (!holder.reservation) return;
    if (Untouched(holder)) platform::RemoveIfWrittenSince(holder.reservation->Path(), {});
    holder.reservation.reset();
}

bool OutputClaims::RemoveWritten(Holder& holder, const std::string& path, const platform::FileStamp& before)
{
    if (!platform::RemoveIfWrittenSince(path, before)) return false;
    if (holder.reservation && holder.reservation->Path() == path) holder.reservation.reset();
    return true;
}

void OutputClaims::Finish(Holder& holder, bool done)
{
    if (!holder.reservation) return;
    if (!done) platform::RemoveIfWrittenSince(holder.reservation->Path(), holder.beforeClaim);
    holder.reservation.reset();
}

}  // namespace engine
