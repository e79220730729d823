/*
 * Each function takes the same mutex, and readers get copies, so notes can be read while the
 * worker goes on writing.
 */
#include "engine/job_notes_book.h"

namespace engine {

void JobNotesBook::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    notes_.clear();
}

void JobNotesBook::Change(int jobId, const std::function<void(core::JobNotes&)>& change)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A new id gets empty notes first. change runs under the lock, so it must not call this book.
    change(notes_[jobId]);
}

core::JobNotes JobNotesBook::Of(int jobId) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = notes_.find(jobId);
    return found == notes_.end() ? core::JobNotes{} : found->second;
}

std::map<int, core::JobNotes> JobNotesBook::All() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return notes_;
}

}  // namespace engine
