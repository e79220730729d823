/*
 * Holds the job records in one vector and brackets each coming or going of rows with a notice
 * before and one after, while changed texts and ticks are told once, after the change. Row and
 * sub-item numbers from callers go through IndexOf and SubItemIndex, which throw before anything
 * is changed or told.
 */
#include "core/job_table.h"

#include <algorithm>
#include <stdexcept>

namespace core {

int JobTable::Append(std::string source, const std::vector<std::string>& subItems, bool ticked,
                     std::string throughFolder)
{
    const int id = nextId_++;
    JobRecord record{id, std::move(source), ticked, {}, std::move(throughFolder)};
    // Copies as many texts as both sides have: three given texts fill sub-items 0 to 2 and leave
    // the rest empty, eight lose their last two.
    std::copy_n(subItems.begin(), std::min(subItems.size(), record.subItems.size()), record.subItems.begin());
    const int row = RowCount();
    if (watcher_) watcher_->RowsToBeAdded(row, row);
    records_.push_back(std::move(record));
    if (watcher_) watcher_->RowsAdded();
    return id;
}

void JobTable::Remove(int row)
{
    // Checked before the notice, so a bad row throws without leaving the watcher a removal that
    // never finishes.
    const std::size_t index = IndexOf(row);
    if (watcher_) watcher_->RowsToBeRemoved(row, row);
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    if (watcher_) watcher_->RowsRemoved();
}

void JobTable::RemoveAll()
{
    // An empty table would announce the rows 0 to -1.
    if (records_.empty()) return;
    if (watcher_) watcher_->RowsToBeRemoved(0, RowCount() - 1);
    records_.clear();
    if (watcher_) watcher_->RowsRemoved();
}

std::size_t JobTable::IndexOf(int row) const
{
    if (row < 0 || row >= RowCount()) throw std::out_of_range("no job at row " + std::to_string(row));
    return static_cast<std::size_t>(row);
}

const JobRecord& JobTable::Record(int row) const { return records_[IndexOf(row)]; }

JobRecord& JobTable::At(int row) { return records_[IndexOf(row)]; }

std::size_t JobTable::SubItemIndex(int subItem)
{
    if (subItem < 0 || subItem >= JobSubItemCount) throw std::out_of_range("no sub-item " + std::to_string(subItem));
    return static_cast<std::size_t>(subItem);
}

int JobTable::RowOf(int id) const
{
    // Finds the first id not below the wanted one. With ids 0 and 2 left, a search for 1 lands on
    // 2 at row 1, and the comparison of ids turns that into -1.
    const auto found = std::lower_bound(records_.begin(), records_.end(), id,
                                        [](const JobRecord& record, int wanted) { return record.id < wanted; });
    return found != records_.end() && found->id == id ? static_cast<int>(found - records_.begin()) : -1;
}

const std::string& JobTable::SubItem(int row, int subItem) const { return Record(row).subItems[SubItemIndex(subItem)]; }

void JobTable::SetSubItem(int row, int subItem, const std::string& text)
{
    std::string& kept = At(row).subItems[SubItemIndex(subItem)];
    // The same text again sends no notice.
    if (kept == text) return;
    kept = text;
    if (watcher_) watcher_->SubItemsChanged(row, row, subItem);
}

void JobTable::SetSubItemOfAll(int subItem, const std::string& text)
{
    // Checked before the empty test, so a wrong sub-item throws even when there are no rows.
    const std::size_t index = SubItemIndex(subItem);
    if (records_.empty()) return;
    for (JobRecord& record : records_) record.subItems[index] = text;
    if (watcher_) watcher_->SubItemsChanged(0, RowCount() - 1, subItem);
}

void JobTable::SetChecked(int row, bool ticked)
{
    JobRecord& record = At(row);
    if (record.ticked == ticked) return;
    record.ticked = ticked;
    if (watcher_) watcher_->TicksChanged(row, row);
}

void JobTable::SetAllChecked(bool ticked)
{
    if (records_.empty()) return;
    for (JobRecord& record : records_) record.ticked = ticked;
    if (watcher_) watcher_->TicksChanged(0, RowCount() - 1);
}

}  // namespace core
