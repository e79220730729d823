// What the window tells about each job, with the scripted fake encoder under a name of its own: the
// time left while a job runs, why a job failed, the output check, the encoder's output, the batch
// report, the notification and the output folder of a done job.
#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/encoder_output_window.h"
#include "core/job_list.h"
#include "engine/conversion_engine.h"
#include "scripted_batch_test.h"

using namespace testing_support;
namespace fs = std::filesystem;

class TestOutcome : public ScriptedBatchTest {
    Q_OBJECT

    QTableView* list() { return w_->find<QTableView>("ListView1"); }
    QString tip(int row) { return w_->main().JobToolTip(row); }

private slots:
    void initTestCase() { SetUpEncoder("rvFakeOutcome"); }
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { w_.reset(); }

    void runningJobShowsSpeedAndTimeLeft()
    {
        // 25 s of a 100 s source: the estimate needs the speed, so it waits for the wall time to pass.
        const QString known = addRow("known.avi",
                                     Opening() +
                                         "sleep 300\nprint frame=9 fps=9 q=2 size=1kB time=25.00 b\n"
                                         "sleep 1800\nwav 1000\n");
        const QString unknown = addRow("unknown.avi",
                                       Opening("N/A") +
                                           "sleep 300\nprint frame=9 fps=9 q=2 size=1kB "
                                           "time=25.00 b\nsleep 1800\nwav 1000\n",
                                       "00:00");
        w_->find<QToolButton>("ConvertNowButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(tip(0).contains("Time left: "), 5000);
        QVERIFY(tip(0).startsWith(known + "\n"));
        QVERIFY(tip(0).contains(QRegularExpression("Speed: \\d+\\.\\dx real time")));
        QTRY_VERIFY_WITH_TIMEOUT(QRegularExpression("^\\d+:\\d\\d$").match(w_->main().StatusPanelText(2)).hasMatch(),
                                 3000);
        auto* panel = w_->find<QLabel>("StatusBar1Panel2");
        QCOMPARE(QAccessible::queryAccessibleInterface(panel)->text(QAccessible::Name),
                 "Time left: " + w_->main().StatusPanelText(2));

        // The second job's length is unknown: a speed, but never an estimate.
        QTRY_VERIFY_WITH_TIMEOUT(tip(1).contains("Speed: "), 8000);
        QVERIFY(!tip(1).contains("Time left"));
        QTest::qWait(1100);
        QCOMPARE(w_->main().StatusPanelText(2), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!w_->main().Conversion().WorkerRunning(), 10000);
        QCOMPARE(tip(1), unknown + "\nOutput check: passed");
    }

    void failedAndCheckedRowsSayWhy()
    {
        const QString good = addRow("good.avi", Opening("00:00:02.00") + "copy " FIXTURES "/rv10_320x240.rm\n");
        addRow("bad.avi", "print Invalid data found when processing input\nstall\n");
        addRow("mute.avi", Opening() + "output 10\n");
        convert();
        QCOMPARE(progress(0), QString("Done"));
        QCOMPARE(tip(0), good + "\nOutput check: passed");
        QCOMPARE(progress(1), QString("Failed"));
        QVERIFY(tip(1).endsWith("\nWhy it failed: the input is damaged or cannot be read\n"
                                "Encoder: Invalid data found when processing input"));
        // An output that fails the check is no conversion: the row never says "Done".
        QCOMPARE(progress(2), QString("Failed"));
        QVERIFY(tip(2).endsWith("\nWhy it failed: the output cannot be read\nOutput check: the output cannot be read"));

        // The tooltip reaches the list as a real tooltip event.
        const QRect cell = list()->visualRect(list()->model()->index(1, 0));
        QHelpEvent help(QEvent::ToolTip, cell.center(), list()->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(list()->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), tip(1));

        // After a row is removed, the others keep their own story, not their old neighbour's; a
        // source added again is a new row that has no story yet.
        list()->selectRow(0);
        w_->main().DeleteSelectedItem1Click();
        QVERIFY(tip(0).endsWith("\nWhy it failed: the input is damaged or cannot be read\n"
                                "Encoder: Invalid data found when processing input"));
        QVERIFY(tip(1).endsWith("\nOutput check: the output cannot be read"));
        w_->main().JobList().Append(good.toStdString(), {"320 x 240", "25", "00:00:02", "AVI", "", ""});
        QCOMPARE(tip(2), good);
        list()->selectRow(2);
        w_->main().ListView1DblClick(2);
        QVERIFY(actions_.folders.empty());
    }

    void aFileTheSystemRefusedSaysWhyAlikeInTheRowAndTheReport()
    {
        const std::string full = "error: cannot write the output: no space left on the device [ENOSPC]";
        addRow("full.avi", Opening() + "output 2048\nprint " + full + "\nstall\n");
        convert();
        QCOMPARE(progress(0), QString("Failed"));
        QVERIFY2(tip(0).endsWith("\nWhy it failed: no space left on the output's disk\nEncoder: " +
                                 QString::fromStdString(full)),
                 qPrintable(tip(0)));
        QFile report(QString::fromStdString(w_->main().LastReportPath()));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(report.readAll())
                    .contains("no space left on the output&#39;s disk (" + QString::fromStdString(full) + ")"));
        QVERIFY(!QFile::exists(output_.filePath("full.avi")));
    }

    void encoderOutputWindowShowsTheSelectedJobsLines()
    {
        addRow("a.avi", Opening() + "print first words\nprint error: decoding stream #0:0\nstall\n");
        convert();
        list()->selectRow(0);
        // The action works on the selected row, so the selection comes first. It is triggered
        // directly, without opening the menu.
        QAction* show = w_->main().PopupListView1()->findChild<QAction*>("ShowEncoderOutput1");
        QVERIFY(show);
        QCOMPARE(show->text(), QString("Show Encoder Output"));
        show->trigger();
        auto* window = w_->main().findChild<app::EncoderOutputWindow*>("FormEncoderOutput");
        QVERIFY(window && window->isVisible());
        // A part is compared, not the whole text, because the header lines from Opening() come
        // first.
        QVERIFY(window->Text().contains("first words\nerror: decoding stream #0:0"));
        auto* text = window->findChild<QPlainTextEdit*>("EncoderOutputText");
        QVERIFY(text->isReadOnly());
        QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    void batchEndWritesTheReportAndTellsTheDesktop()
    {
        addRow("reported.avi", Opening() + "wav 125\n");  // 2044 bytes
        addRow("bad.avi", "print garbage\nstall\n");
        w_->main().JobList().Append("/nowhere/unchecked.avi", {"", "", "", "AVI", "", ""});
        w_->main().JobList().SetChecked(2, false);
        // The user works in another window meanwhile.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_VERIFY(!w_->main().isActiveWindow());
        convert();
        const QString report = QString::fromStdString(w_->main().LastReportPath());
        QVERIFY(report.startsWith(dataHome_.path() + "/Reelvane/reports/batch-"));
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        QCOMPARE(page.count("<tr"), 3);  // the heading and the two jobs the batch ran
        QVERIFY2(page.contains(output_.filePath("reported.avi")), qPrintable(page));
        QVERIFY(page.contains("2.0 KB"));
        QVERIFY(page.contains("the input is damaged or cannot be read (garbage)"));
        QVERIFY(!page.contains("unchecked.avi"));
        QCOMPARE(actions_.notifications, (std::vector<QString>{"Conversion finished\n1 done, 1 failed"}));

        auto* showReport = w_->main().findChild<QAction*>("ShowLastBatchReport1");
        QVERIFY(showReport);
        showReport->trigger();
        QCOMPARE(actions_.links.back(), QUrl::fromLocalFile(report));

        // A new window finds the newest report in the folder.
        w_.reset();
        init();
        w_->main().findChild<QAction*>("ShowLastBatchReport1")->trigger();
        QCOMPARE(actions_.links, std::vector<QUrl>{QUrl::fromLocalFile(report)});
    }

    // A ticked row whose source has gone stays empty and the batch ends as ever, at one job at a
    // time and at two; its tooltip, the count in the status bar and the report say why.
    void aSkippedRowSaysWhyWhereverTheBatchIsTold()
    {
        for (const int jobs : {1, 2}) {
            w_->find<QSpinBox>("SpinJobsAtATime")->setValue(jobs);
            w_->main().ClearAllItems1Click();
            addRow("first.avi", Opening() + "wav 1000\n");
            const QString gone = addRow("gone.avi", Opening() + "wav 1000\n");
            addRow("last.avi", Opening() + "wav 1000\n");
            w_->main().JobList().Append("/nowhere/unticked.avi", {"", "", "", "AVI", "", ""});
            w_->main().JobList().SetChecked(3, false);
            QFile::remove(gone);
            prompt_.asked.clear();
            convert();

            QCOMPARE(progress(0), QString("Done"));
            QCOMPARE(progress(1), QString());
            QCOMPARE(progress(2), QString("Done"));
            QCOMPARE(prompt_.Texts(), std::vector<std::string>{"All Conversion Jobs Done!"});
            QCOMPARE(tip(1), gone + "\nSkipped: the source file is gone");
            QCOMPARE(tip(3), QString("/nowhere/unticked.avi"));
            QCOMPARE(w_->main().StatusPanelText(1), QString("2 of 3 jobs done, 0 failed, 1 skipped"));
            auto* panel = w_->find<QLabel>("StatusBar1Panel1");
            QVERIFY2(panel->width() >= panel->sizeHint().width(), "the whole count can be read");
            QFile report(QString::fromStdString(w_->main().LastReportPath()));
            QVERIFY(report.open(QIODevice::ReadOnly));
            const QString page = QString::fromUtf8(report.readAll());
            QVERIFY2(page.contains("2 done, 0 failed, 1 skipped."), qPrintable(page));
            QVERIFY(page.contains("<td>Skipped</td><td>the source file is gone</td>"));
        }

        // A batch that skipped all it had to do still tells so in its report.
        const std::string before = w_->main().LastReportPath();
        for (const int row : {0, 2}) w_->main().JobList().SetChecked(row, false);
        QTest::qWait(5);  // the report's name has the time to the millisecond
        convert();
        QVERIFY(w_->main().LastReportPath() != before);
        QCOMPARE(w_->main().StatusPanelText(1), QString("0 of 1 jobs done, 0 failed, 1 skipped"));
    }

    void activeWindowGetsNoNotification()
    {
        addRow("good.avi", Opening() + "wav 1000\n");
        w_->main().activateWindow();
        QTRY_VERIFY(w_->main().isActiveWindow());
        convert();
        QVERIFY(actions_.notifications.empty());
        QVERIFY(!w_->main().LastReportPath().empty());
    }

    void doubleClickOnADoneRowOpensItsFolder()
    {
        addRow("good.avi", Opening() + "wav 1000\n");
        addRow("bad.avi", "print garbage\nstall\n");
        convert();
        w_->main().ListView1DblClick(1);
        QVERIFY(actions_.folders.empty());
        const QRect cell = list()->visualRect(list()->model()->index(0, 2));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(actions_.folders, std::vector<std::string>{output_.path().toStdString()});
    }

    void statusPanelsAndDisabledFolderFieldAreReadable()
    {
        auto* ready = w_->find<QLabel>("StatusBar1Panel0");
        QCOMPARE(QAccessible::queryAccessibleInterface(ready)->text(QAccessible::Name), QString("Ready"));
        auto* edit1 = w_->find<QLineEdit>("Edit1");
        QVERIFY(!edit1->isEnabled());
        const QPalette palette = edit1->palette();
        // The field is disabled yet shows the output folder, so its text must not fade to the
        // usual grey.
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), palette.color(QPalette::Active, QPalette::Text));
    }
};

// Supplies main() with a QApplication. The include below is needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestOutcome)
#include "outcome_test.moc"
