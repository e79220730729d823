/*
 * Serves the job table to Qt's views without a copy: data() reads the table's record at each call,
 * and the table's notices are turned into model signals. A tick travels from the view through
 * setData into the table, and setData itself emits nothing; dataChanged for ticks comes from
 * TicksChanged alone, so the table has to send that notice for the view to repaint. Row notices
 * come in pairs, because Qt needs a begin before the rows change and an end after.
 */
#include "app/job_list_model.h"

#include <QCoreApplication>

#include "app/path_text.h"
#include "app/translations.h"

namespace app {

namespace {
constexpr int SourceColumn = 0;
}  // namespace

JobListModel::JobListModel(core::JobTable& jobs, QObject* parent) : QAbstractTableModel(parent), jobs_(jobs)
{
    jobs_.SetWatcher(this);
}

// Takes the model out as the table's watcher, so that no later notice reaches a model that is
// gone.
JobListModel::~JobListModel() { jobs_.SetWatcher(nullptr); }

int JobListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : jobs_.RowCount(); }

int JobListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : JobListColumnCount; }

QVariant JobListModel::data(const QModelIndex& index, int role) const
{
    // Turns away indexes that are out of range or belong to another model, so the lookups below
    // can use row and column directly. Column 5, Progress, reads sub-item 4, the reverse of
    // ColumnOfSubItem.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const core::JobRecord& job = jobs_.Record(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return column == SourceColumn ? ShownPath(job.source)
                                      : ShownText(job.subItems[static_cast<std::size_t>(column - 1)]);
    case Qt::CheckStateRole:
        if (column == SourceColumn) return job.ticked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole: return QVariant(JobListColumns[column].alignment | Qt::AlignVCenter);
    default: return {};
    }
}

bool JobListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() != SourceColumn ||
        role != Qt::CheckStateRole)
        return false;
    // Anything but Checked, a partial check too, unticks the job.
    jobs_.SetChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags JobListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == SourceColumn ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant JobListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= JobListColumnCount) return {};
    if (role == Qt::DisplayRole) return QCoreApplication::translate("JobList", JobListColumns[section].header);
    if (role == Qt::TextAlignmentRole) return QVariant(JobListColumns[section].alignment | Qt::AlignVCenter);
    return {};
}

void JobListModel::TicksChanged(int first, int last)
{
    emit dataChanged(index(first, SourceColumn), index(last, SourceColumn), {Qt::CheckStateRole});
}

void JobListModel::SubItemsChanged(int first, int last, int subItem)
{
    const int column = ColumnOfSubItem(subItem);
    emit dataChanged(index(first, column), index(last, column), {Qt::DisplayRole});
}

}  // namespace app
