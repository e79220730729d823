#pragma once
// The job table as the toolkit's item views read it: column 0 the source's path with the job's
// check box, columns 1 to 6 the job's sub-items, each shown in the user's language. The model
// keeps nothing of its own; it follows the table's notices.

#include <QAbstractTableModel>
#include <iterator>

#include "core/job_table.h"

namespace app {

struct JobListColumn {
    const char* header;  // in the "JobList" translation context
    int width;
    Qt::Alignment alignment;
};

inline constexpr JobListColumn JobListColumns[] = {
    {QT_TRANSLATE_NOOP("JobList", "Video File Name"), 320, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("JobList", "Video Size"), 90, Qt::AlignHCenter},
    {QT_TRANSLATE_NOOP("JobList", "FrameRate"), 70, Qt::AlignHCenter},
    {QT_TRANSLATE_NOOP("JobList", "Duration"), 60, Qt::AlignHCenter},
    {QT_TRANSLATE_NOOP("JobList", "Output"), 65, Qt::AlignHCenter},
    {QT_TRANSLATE_NOOP("JobList", "Progress"), 57, Qt::AlignHCenter},
    {QT_TRANSLATE_NOOP("JobList", "Frames"), 60, Qt::AlignHCenter},
};
inline constexpr int JobListColumnCount = static_cast<int>(std::size(JobListColumns));

// The view's column of a job's sub-item.
constexpr int ColumnOfSubItem(int subItem) { return subItem + 1; }

class JobListModel : public QAbstractTableModel, private core::JobTableWatcher {
public:
    // The model watches the table from here until it goes; the table must outlive it.
    explicit JobListModel(core::JobTable& jobs, QObject* parent = nullptr);
    ~JobListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Only the check box changes from the view.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void RowsToBeAdded(int first, int last) override { beginInsertRows({}, first, last); }
    void RowsAdded() override { endInsertRows(); }
    void RowsToBeRemoved(int first, int last) override { beginRemoveRows({}, first, last); }
    void RowsRemoved() override { endRemoveRows(); }
    void TicksChanged(int first, int last) override;
    void SubItemsChanged(int first, int last, int subItem) override;

    core::JobTable& jobs_;
};

}  // namespace app
