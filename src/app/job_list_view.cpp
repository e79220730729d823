#include "app/job_list_view.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

#include "app/job_list_model.h"

namespace app {

namespace {

constexpr int RowPadding = 6;  // beyond the font's height

// Paths that differ only near their end (the file name) stay told apart when the column is narrow.
class MiddleElidingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideMiddle;
    }
};

}  // namespace

JobListView::JobListView(QWidget* parent) : QTableView(parent)
{
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + RowPadding);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setItemDelegateForColumn(0, new MiddleElidingDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection stays as visible when the list loses the focus.
    QPalette keepSelection = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        keepSelection.setColor(QPalette::Inactive, role, keepSelection.color(QPalette::Active, role));
    setPalette(keepSelection);
}

void JobListView::ShowJobs(JobListModel* jobs)
{
    setModel(jobs);
    for (int column = 0; column < JobListColumnCount; ++column) setColumnWidth(column, JobListColumns[column].width);
    // The view would hand the selection on to the row after a removed one; a second "Remove" must
    // not take that one.
    connect(jobs, &QAbstractItemModel::rowsRemoved, this, [this] { clearSelection(); });
}

int JobListView::SelectedRow() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void JobListView::ScrollToRow(int row)
{
    // A row just added is not yet in the scroll bar's range, which the view widens only later: the
    // row would stay cut off at the bottom.
    executeDelayedItemsLayout();
    scrollTo(model()->index(row, 0));
}

}  // namespace app
