// The end of a batch that did not all go well, through the window with the scripted encoder under a
// name of its own: the status bar's counts and the report's, "Retry Failed Jobs", and "Open Output
// Folder" for the output folder and for a job.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "core/job_list.h"
#include "engine/conversion_engine.h"
#include "scripted_batch_test.h"

using namespace testing_support;

class TestBatchEnd : public ScriptedBatchTest {
    Q_OBJECT

    static constexpr const char* Fails = "print Invalid data found when processing input\nstall\n";
    static std::string Converts() { return Opening() + "wav 1000\n"; }

    QAction* command(const char* name) { return w_->main().findChild<QAction*>(name); }
    static int RunsOf(const QString& source)
    {
        std::ifstream runs((source + ".runs").toStdString());
        int count = 0;
        for (std::string line; std::getline(runs, line);) ++count;
        return count;
    }
    QString reportPage()
    {
        QFile report(QString::fromStdString(w_->main().LastReportPath()));
        return report.open(QIODevice::ReadOnly) ? QString::fromUtf8(report.readAll()) : QString();
    }

private slots:
    void initTestCase() { SetUpEncoder("rvFakeBatchEnd"); }
    void init()
    {
        QVERIFY(OpenWindow());
        prompt_.asked.clear();
    }
    void cleanup() { w_.reset(); }

    // Of five rows: one converts, one fails, one's source is gone, one is unticked while the first
    // converts and one was never ticked. The end message stays as it is; the status bar and the
    // report count the same three jobs, at one job at a time and at two.
    void countsSayWhatBecameOfTheBatch()
    {
        for (const int jobs : {1, 2}) {
            w_->find<QSpinBox>("SpinJobsAtATime")->setValue(jobs);
            w_->main().ClearAllItems1Click();
            addRow("slow.avi", "sleep 400\n" + Converts());
            addRow("bad.avi", std::string("sleep 300\n") + Fails);  // the second lane's first job lasts too
            QFile::remove(addRow("gone.avi", Converts()));
            addRow("leftout.avi", "sleep 400\n" + Converts());
            addRow("never.avi", Converts());
            w_->main().JobList().SetChecked(4, false);
            prompt_.asked.clear();
            w_->find<QToolButton>("ConvertNowButton")->click();
            QTRY_VERIFY(w_->main().ConversionRunning());
            w_->main().JobList().SetChecked(3, false);
            waitForTheBatch();

            QCOMPARE(progress(0), QString("Done"));
            QCOMPARE(progress(1), QString("Failed"));
            QCOMPARE(progress(3), QString());
            QCOMPARE(prompt_.Texts(), std::vector<std::string>{"All Conversion Jobs Done!"});
            QCOMPARE(w_->main().StatusPanelText(1), QString("1 of 3 jobs done, 1 failed, 1 skipped"));
            const QString page = reportPage();
            QVERIFY2(page.contains("1 done, 1 failed, 1 skipped."), qPrintable(page));
            QVERIFY(!page.contains("leftout.avi") && !page.contains("never.avi"));
        }
    }

    void retryTicksOnlyTheFailedRowAndRunsIt()
    {
        const QString good = addRow("good.avi", Converts());
        const QString bad = addRow("bad.avi", Fails);
        const QString other = addRow("other.avi", Converts());
        w_->main().JobList().SetChecked(2, false);
        w_->find<QToolButton>("ConvertNowButton")->click();
        waitForTheBatch();
        QCOMPARE(progress(1), QString("Failed"));
        const int badRuns = RunsOf(bad);
        QVERIFY(badRuns > 0);

        // The user mends the source, and asks for the retry from the Jobs menu.
        std::ofstream(bad.toStdString()) << Converts();
        QAction* retry = command("RetryFailedJobs1");
        QVERIFY(w_->main().findChild<QMenu*>("Jobs1")->actions().contains(retry));
        retry->trigger();
        QTRY_VERIFY(w_->main().ConversionRunning() || progress(1) == "Done");
        waitForTheBatch();
        QCOMPARE(ShownTick(w_->find<QAbstractItemView>("ListView1"), 0), Qt::Unchecked);
        QCOMPARE(ShownTick(w_->find<QAbstractItemView>("ListView1"), 1), Qt::Checked);
        QCOMPARE(ShownTick(w_->find<QAbstractItemView>("ListView1"), 2), Qt::Unchecked);
        QCOMPARE(progress(1), QString("Done"));
        QCOMPARE(RunsOf(bad), badRuns + 1);
        QCOMPARE(RunsOf(good), 1);
        QCOMPARE(RunsOf(other), 0);

        // Nothing failed this time: the ticks stay, no batch starts, and the status bar says why.
        prompt_.asked.clear();
        w_->main().JobList().SetChecked(2, true);
        retry->trigger();
        QVERIFY(!w_->main().Conversion().WorkerRunning());
        QCOMPARE(ShownTick(w_->find<QAbstractItemView>("ListView1"), 2), Qt::Checked);
        QCOMPARE(w_->main().statusBar()->currentMessage(), QString("No job of the last batch failed."));
        QVERIFY(prompt_.asked.empty());
    }

    void openOutputFolderShowsTheOutputFolderOrTheJobs()
    {
        addRow("good.avi", Converts());
        addRow("bad.avi", Fails);
        w_->find<QToolButton>("ConvertNowButton")->click();
        waitForTheBatch();
        addRow("new.avi", Converts());

        // The output folder moves on; each job's own folder stays where its output went.
        QTemporaryDir elsewhere;
        w_->find<QLineEdit>("Edit1")->setText(elsewhere.path());
        QAction* fileCommand = command("OpenOutputFolder1");
        QVERIFY(w_->main().findChild<QMenu*>("File1")->actions().contains(fileCommand));
        fileCommand->trigger();
        auto* list = w_->find<QAbstractItemView>("ListView1");
        QAction* jobCommand = command("OpenJobOutputFolder1");
        jobCommand->trigger();  // no row selected: nothing
        for (const int row : {0, 1, 2}) {
            list->setCurrentIndex(list->model()->index(row, 0));
            jobCommand->trigger();
        }
        const std::string before = output_.path().toStdString(), now = elsewhere.path().toStdString();
        QCOMPARE(actions_.folders, (std::vector<std::string>{now, before, before, now}));

        // A folder that is not there yet opens nothing and says so.
        w_->find<QLineEdit>("Edit1")->setText(elsewhere.filePath("not made yet"));
        fileCommand->trigger();
        QCOMPARE(actions_.folders.size(), std::size_t(4));
        QVERIFY2(w_->main().statusBar()->currentMessage().startsWith("The folder does not exist yet: "),
                 qPrintable(w_->main().statusBar()->currentMessage()));
    }
};

QTEST_MAIN(TestBatchEnd)
#include "batch_end_test.moc"
