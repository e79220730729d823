// Converting through the real main window with the real encoder, in a program folder of its own.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QSpinBox>
#include <QTimer>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "app/options_window.h"
#include "core/job_list.h"
#include "engine/conversion_engine.h"
#include "platform/platform.h"
#include "other_programs_encoder.h"
#include "window_test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

class TestConversion : public QObject {
    Q_OBJECT

    ProgramFolder folder_;
    QTemporaryDir output_;
    std::unique_ptr<Windows> w_;
    fakes::FakePrompt prompt_;
    std::string encoderPath_;
    std::vector<std::string> progressTexts_;

    QTableView* list() { return w_->find<QTableView>("ListView1"); }
    QString progress(int row)
    {
        return QString::fromStdString(w_->main().JobList().SubItem(row, core::ProgressColumn));
    }

    void addRow(const QString& source)
    {
        w_->main().JobList().Append(source.toStdString(), {"320 x 240", "25", "00:00:02", "AVI", "", ""});
    }

    void waitForTheBatch(int seconds = 120)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!w_->main().Conversion().WorkerRunning() && !w_->main().ConversionRunning(),
                                 seconds * 1000);
    }

    QString output(const char* stem) { return output_.filePath(QString::fromLatin1(stem) + ".avi"); }

    // The real encoder finishes short clips faster than a click can reliably land, so runs that
    // must be caught midway use the scripted stand-in, which reports 10% and then waits to be
    // ended; unless told otherwise it first writes part of its output. Returns the stand-in's path
    // and the source row to add.
    std::pair<std::string, QString> useEndlessStandIn(const QString& stem = "endless", bool writesOutput = true)
    {
        const std::string name = folder_.AddOwnCopy(SCRIPTED_ENCODER_PATH, "rvStandIn");
        w_->main().State().encoderName = name;
        const QString script = output_.filePath(stem + ".rm");
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("print Input #0, rm, from 'x.rm':\n"
                              "print   Duration: 00:00:10.00, start: 0.000000, bitrate: 600 kb/s\n") +
                   (writesOutput ? "output 100\n" : "") +
                   "print frame=25 fps=25 q=2 size=10kB time=1.00 bitrate=80kbits/s\nstall\n");
        return {folder_.Slashed() + name, script};
    }

private slots:
    void initTestCase()
    {
        folder_.AddRequiredFiles();
        encoderPath_ = folder_.Slashed() + folder_.AddOwnCopy(qEnvironmentVariable("VTRANS").toStdString(), "vtrans");
    }

    void init()
    {
        w_ = std::make_unique<Windows>(folder_);
        w_->main().State().encoderName = fs::path(encoderPath_).filename().string();
        w_->main().SetPrompt(&prompt_);
        w_->find<QLineEdit>("Edit1")->setText(output_.path());
        w_->main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w_->main()));
        prompt_.asked.clear();
        progressTexts_.clear();
        connect(list()->model(), &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    const int column = app::ColumnOfSubItem(core::ProgressColumn);
                    if (from.column() > column || to.column() < column) return;
                    for (int row = from.row(); row <= to.row(); ++row)
                        progressTexts_.push_back(ShownCell(list(), row, column).toStdString());
                });
    }

    void cleanup() { w_.reset(); }

    void convertsThreeCheckedRows()
    {
        addRow(Fixture("rv10_320x240.rm"));
        addRow(Fixture("rv20_640x360.rm"));
        addRow(Fixture("clip.mov"));
        w_->find<QToolButton>("ConvertNowButton")->click();
        QTRY_VERIFY(w_->main().ConversionRunning());
        QVERIFY(!w_->find<QToolButton>("ConvertNowButton")->isEnabled());
        // Closing the window while a job converts does nothing.
        w_->main().close();
        QVERIFY(w_->main().isVisible());
        waitForTheBatch();
        for (int row = 0; row < 3; ++row) QCOMPARE(progress(row), QString("Done"));
        QCOMPARE(Probe(output("rv10_320x240")), QString("video audio"));
        QCOMPARE(Probe(output("rv20_640x360")), QString("video audio"));
        QCOMPARE(Probe(output("clip")), QString("video audio"));
        QCOMPARE(prompt_.asked.size(), size_t(1));
        QCOMPARE(prompt_.asked[0].text, std::string("All Conversion Jobs Done!"));
        QVERIFY(w_->find<QToolButton>("ConvertNowButton")->isEnabled());
        QCOMPARE(w_->find<QProgressBar>("ProgressBar1")->value(), 0);
        QVERIFY(w_->main().StatusPanelText(1).startsWith("Output File Size : "));
        QVERIFY(ProcessesOf(encoderPath_).empty());
    }

    void damagedRealMediaFailsDirectlyAndConvertsInTheTolerantMode()
    {
        // A cut-off download keeps the name it was saved under: not a RealMedia extension, so the
        // direct mode comes first, fails on the damage, and the tolerant retry converts what is there.
        const QString partial = output_.filePath("download.rm.part");
        QVERIFY(QFile::copy(Fixture("truncated.rm"), partial));
        addRow(partial);
        w_->find<QToolButton>("ConvertNowButton")->click();
        waitForTheBatch();
        QCOMPARE(progress(0), QString("Done"));
        QVERIFY(std::find(progressTexts_.begin(), progressTexts_.end(), "Re-scan") != progressTexts_.end());
        QCOMPARE(Probe(output("download.rm")), QString("video audio"));
        QVERIFY(!w_->main().Conversion().NotesOf(0).lastErrorLine.empty());

        // Named .rm, the same damaged file is read tolerantly first and converts at once.
        w_->main().JobList().RemoveAll();
        progressTexts_.clear();
        addRow(Fixture("truncated.rm"));
        w_->find<QToolButton>("ConvertNowButton")->click();
        waitForTheBatch();
        QCOMPARE(progress(0), QString("Done"));
        QVERIFY(std::find(progressTexts_.begin(), progressTexts_.end(), "Re-scan") == progressTexts_.end());
    }

    // At one job at a time too, Stop ends the encoder the batch started and no other: another
    // program's encoder of the same name (a console batch beside the window) runs on.
    void stopEndsTheBatchAndItsEncoder()
    {
        w_->find<QSpinBox>("SpinJobsAtATime")->setValue(1);
        const auto [standIn, source] = useEndlessStandIn();
        fakes::OtherProgramsEncoder other(w_->main().State().encoderName);
        QVERIFY(other.Started());
        addRow(source);
        addRow(source);
        w_->find<QToolButton>("ConvertNowButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(progress(0), QString("10%"), 10000);
        w_->find<QAbstractButton>("ButtonStopSmall")->click();
        waitForTheBatch();
        QVERIFY2(other.Running(), "another program's encoder was ended");
        QCOMPARE(prompt_.asked.size(), size_t(1));
        QCOMPARE(prompt_.asked[0].text, std::string("Stop all the file conversions?"));
        QCOMPARE(prompt_.asked[0].caption, std::string("Confirm"));
        QVERIFY(prompt_.asked[0].buttons == core::PromptButtons::OkCancel);
        QVERIFY(prompt_.asked[0].icon == core::PromptIcon::Question);
        QCOMPARE(progress(0), QString("Aborted"));
        QCOMPARE(progress(1), QString(""));
        QTRY_VERIFY(ProcessesOf(standIn).empty());
        QVERIFY(w_->find<QToolButton>("ConvertNowButton")->isEnabled());
        // What the stopped run wrote is gone, and so is the size shown for it.
        QVERIFY(!QFile::exists(output("endless")));
        QCOMPARE(w_->main().StatusPanelText(1), QString());
    }

    void twoJobsAtATimeShowTheBatchInTheBarAndTheStatusBar()
    {
        if (platform::ProcessorCount() < 2) QSKIP("one processor: one job at a time only");
        w_->find<QSpinBox>("SpinJobsAtATime")->setValue(2);
        // The same source twice: the two jobs, side by side, must not share an output name.
        for (const char* fixture : {"rv10_320x240.rm", "rv20_640x360.rm", "clip.mov", "rv10_320x240.rm"})
            addRow(Fixture(fixture));
        std::vector<int> bar;
        connect(w_->find<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged, this,
                [&bar](int value) { bar.push_back(value); });
        QStringList counts;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            const QString text = w_->main().StatusPanelText(1);
            if (counts.isEmpty() || counts.back() != text) counts << text;
        });
        watch.start(5);
        w_->find<QToolButton>("ConvertNowButton")->click();
        waitForTheBatch();
        watch.stop();
        for (int row = 0; row < 4; ++row) QCOMPARE(progress(row), QString("Done"));
        QVERIFY(QFile::exists(output("rv10_320x240")) && QFile::exists(output("rv10_320x240-1")));
        QVERIFY(QFile::exists(output("rv20_640x360")) && QFile::exists(output("clip")));
        QCOMPARE(prompt_.asked.size(), size_t(1));
        QCOMPARE(prompt_.asked[0].text, std::string("All Conversion Jobs Done!"));
        // The bar goes up with the batch and never falls back between jobs.
        QVERIFY(!bar.empty());
        QCOMPARE(bar.back(), 100);
        QVERIFY(std::is_sorted(bar.begin(), bar.end()));
        counts.removeAll(QString());  // before the batch
        QCOMPARE(counts.front(), QString("0 of 4 jobs done"));
        QCOMPARE(counts.back(), QString("4 of 4 jobs done"));
    }

    void twoJobsAtATimeStopAsksOnceAndEndsBoth()
    {
        if (platform::ProcessorCount() < 2) QSKIP("one processor: one job at a time only");
        w_->find<QSpinBox>("SpinJobsAtATime")->setValue(2);
        const auto [standIn, source] = useEndlessStandIn();
        addRow(source);
        addRow(source);
        addRow(source);
        w_->find<QToolButton>("ConvertNowButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(progress(0), QString("10%"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(progress(1), QString("10%"), 10000);
        QTRY_COMPARE(ProcessesOf(standIn).size(), size_t(2));
        w_->find<QAbstractButton>("ButtonStopSmall")->click();
        waitForTheBatch();
        QCOMPARE(prompt_.asked.size(), size_t(1));
        QCOMPARE(prompt_.asked[0].text, std::string("Stop all the file conversions?"));
        QCOMPARE(progress(0), QString("Aborted"));
        QCOMPARE(progress(1), QString("Aborted"));
        QCOMPARE(progress(2), QString(""));
        QTRY_VERIFY(ProcessesOf(standIn).empty());
        QVERIFY(!QFile::exists(output("endless")) && !QFile::exists(output("endless-1")));
        QVERIFY(w_->find<QToolButton>("ConvertNowButton")->isEnabled());
    }

    void stopKeepsAFileOfTheUsersThatTheRunHadNotWritten()
    {
        // Overwrite on, and the output's name is that of a file the user already has: the run is
        // stopped before it writes, so the file stays as it was.
        const auto [standIn, script] = useEndlessStandIn("quiet", false);
        QFile users(output("quiet"));
        users.open(QIODevice::WriteOnly);
        users.write("the user's own file");
        users.close();
        w_->all.Form4->CheckBoxOverWrite()->setChecked(true);
        addRow(script);
        w_->find<QToolButton>("ConvertNowButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(progress(0), QString("10%"), 10000);
        w_->find<QAbstractButton>("ButtonStopSmall")->click();
        waitForTheBatch();
        QCOMPARE(progress(0), QString("Aborted"));
        QVERIFY(users.open(QIODevice::ReadOnly));
        QCOMPARE(users.readAll(), QByteArray("the user's own file"));
        QTRY_VERIFY(ProcessesOf(standIn).empty());
    }

    void exitMidBatchLeavesNoEncoderNorWorker()
    {
        const auto [standIn, source] = useEndlessStandIn();
        addRow(source);
        w_->find<QToolButton>("ConvertNowButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(progress(0), QString("10%"), 10000);
        const int pid = ProcessesOf(standIn).front();
        // "Exit" leaves the event loop without asking; the program then takes its windows down,
        // which must end the run and the worker before it returns.
        w_->find<QAction>("Exit1")->trigger();
        w_.reset();
        QVERIFY(!fs::exists("/proc/" + std::to_string(pid)));
        QVERIFY2(!QFile::exists(output("endless")), "the cut-off run's output went with the program");
    }
};

QTEST_MAIN(TestConversion)
#include "conversion_test.moc"
