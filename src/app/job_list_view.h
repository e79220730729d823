#pragma once
// The job list on screen (ListView1): a report-style table with a check box in front of every
// row, grid lines, whole-row selection of one row at most, no editing and no sorting; the rows
// keep the order the table gives them. What the rows hold is the job table's (job_list_model.h).

#include <QTableView>

namespace app {

class JobListModel;

class JobListView : public QTableView {
public:
    explicit JobListView(QWidget* parent = nullptr);

    // Shows the model's jobs; the view follows the model, and the model going leaves it empty.
    void ShowJobs(JobListModel* jobs);
    int SelectedRow() const;  // -1 when no row is selected
    void ScrollToRow(int row);
};

}  // namespace app
