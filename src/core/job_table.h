#pragma once
// The job list itself: one record a job, in the order the jobs were added. The window shows it,
// the adding of files appends to it, the engine's reports change it and the job list file saves
// and restores it. A view follows it through the notices of one watcher.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace core {

// A job's texts after its source, in the order of the list's columns.
enum JobColumn : int {
    VideoSizeColumn = 0,
    FrameRateColumn = 1,
    DurationColumn = 2,
    OutputColumn = 3,
    ProgressColumn = 4,
    FramesColumn = 5,
    JobSubItemCount = 6,
};

struct JobRecord {
    // Given when the record is appended; it never changes and is never given to another record
    // while the table lives, so what is known of a job stays with it when jobs above it go.
    int id = -1;
    std::string source;  // the source's path, its bytes exactly as the file system has them
    bool ticked = true;  // converted in the next batch
    std::array<std::string, JobSubItemCount> subItems;
    // The folder the file was added through (a dropped or chosen folder); empty for a file added
    // on its own. Its bytes as the source's.
    std::string throughFolder = {};
};

// Told of every change, before rows come or go and after, as item views want it.
class JobTableWatcher {
public:
    virtual ~JobTableWatcher() = default;
    virtual void RowsToBeAdded(int first, int last) = 0;
    virtual void RowsAdded() = 0;
    virtual void RowsToBeRemoved(int first, int last) = 0;
    virtual void RowsRemoved() = 0;
    virtual void TicksChanged(int first, int last) = 0;
    virtual void SubItemsChanged(int first, int last, int subItem) = 0;
};

// Rows are positions from 0; a row or sub-item the table does not have is a caller's error and
// throws std::out_of_range.
class JobTable {
public:
    JobTable() = default;
    JobTable(const JobTable&) = delete;
    JobTable& operator=(const JobTable&) = delete;

    // Sub-items beyond the six are dropped, missing ones are empty. Returns the record's id.
    int Append(std::string source, const std::vector<std::string>& subItems, bool ticked = true,
               std::string throughFolder = {});
    void Remove(int row);
    void RemoveAll();

    int RowCount() const { return static_cast<int>(records_.size()); }
    const JobRecord& Record(int row) const;
    int IdOf(int row) const { return Record(row).id; }
    int RowOf(int id) const;  // -1 when no record has that id any more
    const std::string& Source(int row) const { return Record(row).source; }
    const std::string& SubItem(int row, int subItem) const;
    void SetSubItem(int row, int subItem, const std::string& text);
    // The same text in every row's sub-item, told as one change.
    void SetSubItemOfAll(int subItem, const std::string& text);
    bool Checked(int row) const { return Record(row).ticked; }
    void SetChecked(int row, bool ticked);
    void SetAllChecked(bool ticked);  // told as one change

    // One watcher at a time; nullptr for none. The watcher must outlive its watching.
    void SetWatcher(JobTableWatcher* watcher) { watcher_ = watcher; }

private:
    std::size_t IndexOf(int row) const;
    JobRecord& At(int row);
    static std::size_t SubItemIndex(int subItem);

    std::vector<JobRecord> records_;  // ids ascending, as records are only ever appended
    int nextId_ = 0;
    JobTableWatcher* watcher_ = nullptr;
};

}  // namespace core
