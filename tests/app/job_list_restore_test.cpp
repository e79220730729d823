// The job list across a crash: a window killed mid-batch is started again and offers its jobs
// back; a second window leaves the first one's list alone; a damaged list is refused whole.
// The killed window is this program started again in the part of a window that converts.
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <csignal>
#include <fstream>

#include "app/job_list_keeper.h"
#include "core/job_list.h"
#include "core/job_list_file.h"
#include "platform/file_status.h"
#include "platform/settings_storage.h"
#include "window_test_support.h"

using namespace testing_support;

namespace {

constexpr const char* KilledRole = "--window-to-be-killed";
constexpr const char* Mp3Format = "MP3 - Mpeg Layer3 Audio (*.mp3)";

std::string Opening() { return "print Input #0, avi, from 'x':\nprint   Duration: 00:01:40.00, start: 0.0\n"; }

// The slow job writes its output at once and then reports for half a minute.
std::string SlowScript()
{
    std::string script = Opening() + "output 5000\n";
    for (int frame = 1; frame <= 150; ++frame)
        script += "print frame=" + std::to_string(frame) + " fps=9 q=2 size=5kB time=" + std::to_string(frame / 5) +
            ".00 b\nsleep 200\n";
    return script;
}

struct SourceRow {
    const char* name;
    std::string script;
    bool ticked;
};

std::vector<SourceRow> Sources()
{
    return {{"done.avi", Opening() + "wav 1000\n", true},
            {"unticked.avi", Opening() + "wav 1000\n", false},
            {"slow.avi", SlowScript(), true},
            {"waiting.avi", Opening() + "wav 1000\n", true}};
}

std::string SourcePath(const std::string& folder, const SourceRow& row) { return folder + row.name; }
std::string OutputFolder(const std::string& folder) { return folder + "out"; }

// The window that gets killed: the rows, the format and the batch as a user makes them.
// On the platform its starter names: Wine hands a program no QT_ variable.
int RunWindowToBeKilled(char* program, const std::string& folder, const std::string& encoderName, char* platform)
{
    char platformOption[] = "-platform";
    char* arguments[] = {program, platformOption, platform, nullptr};
    int argc = 3;
    QApplication application(argc, arguments);
    app::AppWindows windows = app::CreateAppWindows([&] { return std::make_unique<app::TForm1>(folder); });
    app::TForm1& form = *windows.Form1;
    form.State().encoderName = encoderName;
    form.findChild<QLineEdit*>("Edit1")->setText(QString::fromStdString(OutputFolder(folder)));
    auto* format = form.findChild<QComboBox*>("ComboOutputFormat");
    format->setCurrentIndex(format->findText(Mp3Format));
    emit format->activated(format->currentIndex());
    for (const SourceRow& row : Sources()) {
        form.JobList().Append(SourcePath(folder, row), {"320 x 240", "25", "00:01:40", "MP3", "", ""});
        form.JobList().SetChecked(form.JobList().RowCount() - 1, row.ticked);
    }
    form.show();
    QTimer::singleShot(0, &form, [&form] { form.findChild<QToolButton*>("ConvertNowButton")->click(); });
    return application.exec();
}

}  // namespace

class JobListRestoreTest : public QObject {
    Q_OBJECT

    ProgramFolder folder_;
    std::string encoderName_;

    std::string ListPath() const { return folder_.Slashed() + core::JobListFileName; }

    core::JobListParse SavedList() const
    {
        return core::ParseJobListFile(platform::ReadWholeFile(ListPath(), core::MaxJobListFileBytes).content);
    }

    // The batch is as far as it must be: the first job done, the slow one writing, its claim noted.
    bool SlowJobUnderWay() const
    {
        const core::JobListParse parse = SavedList();
        return parse.outcome == core::JobListRead::Read && parse.list.jobs.size() == 4 &&
            parse.list.jobs[0].subItems[core::ProgressColumn] == core::DoneStatus && !parse.list.claims.empty() &&
            parse.list.claims.back().row == 2 && QFile::exists(QString::fromStdString(parse.list.claims.back().path));
    }

    static QString Text(core::JobTable& rows, int row, int column)
    {
        return QString::fromStdString(rows.SubItem(row, column));
    }

private slots:
    void initTestCase()
    {
        folder_.AddRequiredFiles();  // the files the window looks for before a batch
        encoderName_ = folder_.AddOwnCopy(SCRIPTED_ENCODER_PATH, "rvFakeRestore");
    }

    void init() { QFile::remove(QString::fromStdString(ListPath())); }

    void aWindowKilledMidBatchOffersItsJobsBack()
    {
        QDir().mkpath(QString::fromStdString(OutputFolder(folder_.Slashed())));
        for (const SourceRow& row : Sources()) std::ofstream(SourcePath(folder_.Slashed(), row)) << row.script;

        QProcess killed;
        killed.setProcessChannelMode(QProcess::ForwardedChannels);
        killed.start(QCoreApplication::applicationFilePath(),
                     {KilledRole, QString::fromStdString(folder_.Slashed()), QString::fromStdString(encoderName_),
                      QGuiApplication::platformName()});
        QVERIFY(killed.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(SlowJobUnderWay(), 20000);
        const std::string partial = SavedList().list.claims.back().path;
        killed.kill();  // SIGKILL: nothing of the window runs any more
        QVERIFY(killed.waitForFinished());
        QCOMPARE(killed.exitStatus(), QProcess::CrashExit);

        // Its encoder finds the pipe closed at its next report and ends.
        const std::string encoder = folder_.Slashed() + encoderName_;
        QTRY_VERIFY_WITH_TIMEOUT(ProcessesOf(encoder).empty(), 10000);

        fakes::FakePrompt prompt(core::PromptAnswer::Yes);
        Windows w(folder_);
        w.main().SetPrompt(&prompt);
        w.main().show();
        QTRY_COMPARE(prompt.asked.size(), std::size_t(1));
        QCOMPARE(prompt.asked[0].text,
                 std::string("The job list of the last session has jobs that are not done (2). Restore it?"));
        QCOMPARE(prompt.asked[0].buttons, core::PromptButtons::YesNo);

        core::JobTable& rows = w.main().JobList();
        QCOMPARE(rows.RowCount(), 4);
        QCOMPARE(w.find<QComboBox>("ComboOutputFormat")->currentText(), QString(Mp3Format));
        const struct {
            const char* progress;
            bool ticked;
        } expected[] = {{"Done", false}, {"", false}, {"", true}, {"", true}};
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(rows.Source(row), SourcePath(folder_.Slashed(), Sources()[static_cast<std::size_t>(row)]));
            QCOMPARE(Text(rows, row, core::ProgressColumn), QString(expected[row].progress));
            QCOMPARE(rows.Checked(row), expected[row].ticked);
            QCOMPARE(Text(rows, row, core::OutputColumn), QString("MP3"));
        }
        QCOMPARE(Text(rows, 2, core::FramesColumn), QString());
        QVERIFY2(!QFile::exists(QString::fromStdString(partial)), "the interrupted job's output is still there");
        QVERIFY(QFile::exists(QString::fromStdString(OutputFolder(folder_.Slashed()) + "/done.mp3")));
    }

    void aSecondWindowLeavesTheFirstOnesListAlone()
    {
        auto first = std::make_unique<Windows>(folder_);
        first->main().JobList().Append("/clips/first.rm", {"320 x 240", "25", "00:00:02", "AVI", "", ""});
        {
            fakes::FakePrompt prompt;
            Windows second(folder_);
            second.main().SetPrompt(&prompt);
            second.main().show();
            QTRY_COMPARE(prompt.asked.size(), std::size_t(1));
            QVERIFY(QString::fromStdString(prompt.asked[0].text).startsWith("Another window of this program keeps"));
            second.main().JobList().Append("/clips/second.rm", {"320 x 240", "25", "00:00:02", "AVI", "", ""});
            QTest::qWait(600);  // past the pause after which a change is saved
        }
        // The first window's last change is saved when it ends, however soon after the change.
        first.reset();
        const core::JobListParse parse = SavedList();
        QCOMPARE(parse.outcome, core::JobListRead::Read);
        QCOMPARE(parse.list.jobs.size(), std::size_t(1));
        QCOMPARE(parse.list.jobs[0].source, std::string("/clips/first.rm"));
        QVERIFY(parse.list.endedCleanly);

        // A normal end with a job waiting asks nothing at the next start.
        fakes::FakePrompt prompt;
        Windows again(folder_);
        again.main().SetPrompt(&prompt);
        again.main().show();
        QTest::qWait(50);
        QVERIFY(prompt.asked.empty());
        QCOMPARE(again.main().JobList().RowCount(), 0);
    }

    // A claim names its job, not the row's place: whatever takes rows away, the saved claim still
    // points at the job's own row, and goes with it.
    void aClaimFollowsItsJobWhenRowsAboveItAreRemoved()
    {
        Windows w(folder_);
        core::JobTable& rows = w.main().JobList();
        for (const char* path : {"/clips/a.rm", "/clips/b.rm", "/clips/c.rm"})
            rows.Append(path, {"320 x 240", "25", "00:00:02", "MP3", "", ""});
        const std::string output = folder_.Slashed() + "c.mp3";
        w.main().KeptJobList().NoteOutputClaim(rows.IdOf(2), output, platform::StampOf(output));
        auto removeRow = [&](int row) {
            w.find<QTableView>("ListView1")->selectRow(row);
            w.main().PopupListView1()->findChild<QAction*>("DeleteSelectedItem1")->trigger();
            w.main().KeptJobList().SaveNow();
        };

        removeRow(0);
        core::JobListParse parse = SavedList();
        QCOMPARE(parse.outcome, core::JobListRead::Read);
        QCOMPARE(parse.list.claims.size(), std::size_t(1));
        QCOMPARE(parse.list.jobs[static_cast<std::size_t>(parse.list.claims[0].row)].source,
                 std::string("/clips/c.rm"));
        QCOMPARE(parse.list.claims[0].path, output);

        // The claimed job's own row gone, nothing is left to restore it into.
        removeRow(1);
        parse = SavedList();
        QCOMPARE(parse.outcome, core::JobListRead::Read);
        QCOMPARE(parse.list.jobs.size(), std::size_t(1));
        QVERIFY(parse.list.claims.empty());
    }

    // A crash right after a job ended, before the next save would have come: its output stays.
    void aFinishedJobsOutputSurvivesACrashThatFollowsAtOnce()
    {
        const std::string output = folder_.Slashed() + "finished.mp3";
        QFile::remove(QString::fromStdString(output));
        std::string leftByTheCrash;
        {
            Windows w(folder_);
            core::JobTable& rows = w.main().JobList();
            rows.Append("/clips/finished.rm", {"320 x 240", "25", "00:00:02", "MP3", "", ""});
            rows.Append("/clips/next.rm", {"320 x 240", "25", "00:00:02", "MP3", "", ""});
            w.main().KeptJobList().NoteOutputClaim(rows.IdOf(0), output, platform::StampOf(output));
            std::ofstream(output) << "the whole converted file";
            rows.SetSubItem(0, core::ProgressColumn, core::DoneStatus);  // as the batch shows it
            w.main().KeptJobList().NoteJobFinished(rows.IdOf(0));
            leftByTheCrash = platform::ReadWholeFile(ListPath(), core::MaxJobListFileBytes).content;
        }
        std::ofstream(ListPath(), std::ios::binary | std::ios::trunc) << leftByTheCrash;

        fakes::FakePrompt prompt(core::PromptAnswer::No);
        Windows w(folder_);
        w.main().SetPrompt(&prompt);
        w.main().show();
        QTRY_COMPARE(prompt.asked.size(), std::size_t(1));
        QCOMPARE(prompt.asked[0].text,
                 std::string("The job list of the last session has jobs that are not done (1). Restore it?"));
        QVERIFY2(QFile::exists(QString::fromStdString(output)), "a finished job's output was taken for a cut-off one");
    }

    void aDamagedListIsRefusedWhole()
    {
        const std::string good = core::JobListFileText(
            {Mp3Format, {{"/clips/a.rm", {"320 x 240", "25", "00:00:02", "MP3", "42%", "9"}, true}}, {}, false});
        const struct {
            std::string content;
            const char* message;
        } cases[] = {
            {good.substr(0, good.size() - 4), "The saved job list is damaged and was not restored."},
            {good + std::string(core::MaxJobListFileBytes, 'x'),
             "The saved job list is too large and was not restored."},
        };
        for (const auto& c : cases) {
            std::ofstream(ListPath(), std::ios::binary) << c.content;
            fakes::FakePrompt prompt(core::PromptAnswer::Yes);
            Windows w(folder_);
            w.main().SetPrompt(&prompt);
            w.main().show();
            QTRY_COMPARE(prompt.asked.size(), std::size_t(1));
            QCOMPARE(prompt.asked[0].text, std::string(c.message));
            QCOMPARE(w.main().JobList().RowCount(), 0);
            QCOMPARE(w.find<QComboBox>("ComboOutputFormat")->currentText() == Mp3Format, false);
        }
    }

    // What a newer version saved may hold what this one cannot write back, and a list that cannot
    // be read may be anything: this window works on and saves nothing, however its rows change and
    // however it ends.
    void aListFromANewerVersionOrUnreadableIsKeptAsItIsAndSaid_data()
    {
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<bool>("closedByTheUser");
        QTest::addColumn<QString>("message");
        const QString kept = "\n\rIt is kept as it is: the jobs of this window are not saved and will not be offered "
                             "again after a restart.";
        const QString newer =
            "The saved job list comes from a newer version of this program and was not restored." + kept;
        const QString unreadable = QString::fromStdString(ListPath()) + " could not be read (" +
            QString::fromStdString(fakes::UnreadableFileReason()) + ") and was not restored." + kept;
        QTest::newRow("newer, closed") << false << true << newer;
        QTest::newRow("newer, ended without closing") << false << false << newer;
        QTest::newRow("unreadable") << true << true << "The saved job list " + unreadable;
    }
    void aListFromANewerVersionOrUnreadableIsKeptAsItIsAndSaid()
    {
        QFETCH(bool, unreadable);
        QFETCH(bool, closedByTheUser);
        QFETCH(QString, message);
        const std::string newer = "reelvane job list\t7\nformat\tMP3 - Mpeg Layer3 Audio (*.mp3)\n"
                                  "something this version does not know\nend\t0\n";
        if (unreadable)
            QVERIFY(folder_.AddUnreadable(core::JobListFileName));
        else
            std::ofstream(ListPath(), std::ios::binary) << newer;
        auto leftAsItWas = [&] {
            if (unreadable) return QFileInfo(QString::fromStdString(ListPath())).size() == 0;  // still the socket
            return platform::ReadWholeFile(ListPath(), core::MaxJobListFileBytes).content == newer;
        };
        fakes::FakePrompt prompt(core::PromptAnswer::Yes);
        auto w = std::make_unique<Windows>(folder_);
        w->main().SetPrompt(&prompt);
        w->main().show();
        QTRY_COMPARE(prompt.asked.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(prompt.asked[0].text), message);
        QCOMPARE(prompt.asked[0].buttons, core::PromptButtons::Ok);
        QCOMPARE(w->main().JobList().RowCount(), 0);

        core::JobTable& rows = w->main().JobList();
        rows.Append("/clips/new.rm", {"320 x 240", "25", "00:00:02", "AVI", "", ""});
        const std::string output = folder_.Slashed() + "new.avi";
        w->main().KeptJobList().NoteOutputClaim(rows.IdOf(0), output, platform::StampOf(output));
        QTest::qWait(600);  // past the pause after which a change is saved
        QVERIFY(leftAsItWas());
        if (closedByTheUser) QVERIFY(w->main().close());
        w.reset();
        QVERIFY(leftAsItWas());
        QCOMPARE(prompt.asked.size(), std::size_t(1));
    }
};

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == KilledRole) return RunWindowToBeKilled(argv[0], argv[2], argv[3], argv[4]);
    QApplication application(argc, argv);
    JobListRestoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "job_list_restore_test.moc"
