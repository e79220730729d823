// The job table as the item views see it: every role of a cell, the ticks from the view, and
// notices that keep a view and the toolkit's model checks in step with the table.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "app/job_list_model.h"
#include "core/job_list.h"

// Checks the model that stands between core::JobTable and the item views, in both directions.
// Changes made to the table must come out through the model's cells and signals, and a tick set
// through the model must reach the table. Each test makes the table first and hands it to the
// model, which reads the table's rows and keeps the views told of changes. Column 0 carries the
// source path and the check box; columns 1 to 6 show the sub-items in their order.
class TestJobListModel : public QObject {
    Q_OBJECT

    static QVariant Data(const QAbstractItemModel& model, int row, int column, int role = Qt::DisplayRole)
    {
        return model.index(row, column).data(role);
    }

private slots:
    void cellsShowTheJobAsTheListDoes()
    {
        core::JobTable jobs;
        app::JobListModel model(jobs);
        jobs.Append("/v/caf\xe9.rm", {"320 x 240", "25", "00:03:25", "AVI", "Done", "75"});
        // A job with no sub-items and the tick off, so that row 1 gives the unticked case next to
        // the ticked row 0.
        jobs.Append("/v/b.rm", {}, false);

        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 7);
        // The bytes that are no UTF-8 show as U+FFFD; the table keeps them.
        QCOMPARE(Data(model, 0, 0).toString(), QString("/v/caf") + QChar(QChar::ReplacementCharacter) + ".rm");
        QCOMPARE(jobs.Source(0), std::string("/v/caf\xe9.rm"));
        const QStringList shown = {"320 x 240", "25", "00:03:25", "AVI", "Done", "75"};
        // The sub-items begin one column to the right of the path, so column 1 shows shown[0] and
        // column 6 shows shown[5].
        for (int column = 1; column < 7; ++column) QCOMPARE(Data(model, 0, column).toString(), shown[column - 1]);
        QCOMPARE(Data(model, 0, 0, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        QCOMPARE(Data(model, 1, 0, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
        QVERIFY(!Data(model, 0, 1, Qt::CheckStateRole).isValid());  // one check box a row

        for (int column = 0; column < 7; ++column) {
            const Qt::Alignment horizontal = column == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
            QCOMPARE(Data(model, 0, column, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                     horizontal | Qt::AlignVCenter);
            QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                     horizontal | Qt::AlignVCenter);
            const Qt::ItemFlags flags = model.flags(model.index(0, column));
            QVERIFY(!(flags & Qt::ItemIsEditable));
            QCOMPARE(bool(flags & Qt::ItemIsUserCheckable), column == 0);
        }
        QCOMPARE(model.headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Progress"));
        QVERIFY(!model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    }

    void theViewsTickIsTheJobsTick()
    {
        core::JobTable jobs;
        app::JobListModel model(jobs);
        jobs.Append("/v/a.rm", {});
        QVERIFY(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!jobs.Checked(0));
        QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(jobs.Checked(0));
        // Nothing else is edited from the view.
        QVERIFY(!model.setData(model.index(0, 1), "640 x 480", Qt::EditRole));
        // This is the right cell with the wrong role: the tick changes through CheckStateRole
        // only. Had the call been obeyed, the last check of this test would find the job unticked.
        QVERIFY(!model.setData(model.index(0, 0), Qt::Unchecked, Qt::EditRole));
        QCOMPARE(jobs.SubItem(0, core::VideoSizeColumn), std::string());
        QVERIFY(jobs.Checked(0));
    }

    void aViewFollowsEveryChangeOfTheTable()
    {
        core::JobTable jobs;
        app::JobListModel model(jobs);
        // The tester repeats its consistency checks as the model sends its signals and reports a
        // breach as a test failure. It is attached before the first row is added so that it sees
        // every change.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTableView view;
        view.setModel(&model);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        for (const char* path : {"/v/a.rm", "/v/b.rm", "/v/c.rm"}) jobs.Append(path, std::vector<std::string>(6));
        // Selects the row that is removed further down, so the view is holding on to it when it
        // goes.
        view.selectRow(1);
        jobs.SetSubItem(1, core::ProgressColumn, "42%");
        // One changed sub-item gives one signal, and its first and last index are the same cell,
        // so a view need not redraw more than that.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toModelIndex(), model.index(1, app::ColumnOfSubItem(core::ProgressColumn)));
        QCOMPARE(changed[0][1].toModelIndex(), model.index(1, app::ColumnOfSubItem(core::ProgressColumn)));
        QCOMPARE(Data(model, 1, 5).toString(), QString("42%"));

        core::UncheckAllItems(jobs);
        // Unticking three rows sends a single signal that spans column 0 from row 0 to row 2, not
        // one signal for each row.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[1][0].toModelIndex(), model.index(0, 0));
        QCOMPARE(changed[1][1].toModelIndex(), model.index(2, 0));
        jobs.SetSubItemOfAll(core::OutputColumn, "MP3");
        QCOMPARE(changed[2][1].toModelIndex(), model.index(2, app::ColumnOfSubItem(core::OutputColumn)));

        jobs.Remove(1);
        QCOMPARE(model.rowCount(), 2);
        // The third job has moved up from row 2 to row 1 after the removal.
        QCOMPARE(Data(model, 1, 0).toString(), QString("/v/c.rm"));
        jobs.RemoveAll();
        QCOMPARE(view.model()->rowCount(), 0);
        jobs.Append("/v/d.rm", {});
        QCOMPARE(Data(model, 0, 0).toString(), QString("/v/d.rm"));
    }

    void theTableOutlivesItsModel()
    {
        // The table is declared outside the inner block, so the model is destroyed first. The
        // model must take back its hold on the table's notices when it ends, or the next Append
        // would call into an object that is gone.
        core::JobTable jobs;
        {
            app::JobListModel model(jobs);
            jobs.Append("/v/a.rm", {});
        }
        jobs.Append("/v/b.rm", {});  // told to no one
        QCOMPARE(jobs.RowCount(), 2);
    }
};

QTEST_MAIN(TestJobListModel)
#include "job_list_model_test.moc"
