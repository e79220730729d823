// Names that are not UTF-8, as old collections made under Windows code pages hold them ("café" in
// Latin-1): named on the command line, stored as the output folder, saved in the job list and
// restored, they convert from and into the files of their own bytes, with the real encoder.
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/command_line.h"
#include "core/job_list.h"
#include "core/job_list_file.h"
#include "engine/conversion_engine.h"
#include "platform/settings_storage.h"
#include "intake/file_intake.h"
#include "window_test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const std::string Latin1Cafe = "caf\xe9";  // "café" in Latin-1: the 0xE9 starts no UTF-8 character
const QString ShownCafe = QString("caf") + QChar(QChar::ReplacementCharacter);
const std::string LostBytes = "caf\xef\xbf\xbd";  // what the shown form turns into as UTF-8

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.insert(entry.path().filename().string());
    return names;  // none when the folder is not there
}

}  // namespace

class TestByteNames : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<app::AppWindows> w_;
    fakes::FakePrompt prompt_{core::PromptAnswer::Yes};
    CountingActions actions_;
    std::string encoderName_;

    std::string Work() const { return work_->path().toStdString(); }
    std::string Source() const { return Work() + "/in/" + Latin1Cafe + ".rm"; }
    std::string OutputFolder() const { return Work() + "/" + Latin1Cafe + " out"; }
    app::TForm1& main() { return *w_->Form1; }
    QTableView* list() { return main().findChild<QTableView*>("ListView1"); }

    // The windows as the program makes them: the settings file of the program folder is read.
    void Start()
    {
        w_ = std::make_unique<app::AppWindows>(
            app::CreateAppWindows([&] { return std::make_unique<app::TForm1>(folder_->Slashed()); }));
        main().State().encoderName = encoderName_;
        main().SetPrompt(&prompt_);
        main().SetExternalActions(&actions_);
        main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
    }

    void ConvertAndWait()
    {
        main().findChild<QToolButton*>("ConvertNowButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!main().Conversion().WorkerRunning() && !main().ConversionRunning(), 120000);
    }

    // The output is there under the right bytes, and ffprobe reads it; no folder of the lost bytes.
    void CheckTheOutput()
    {
        QCOMPARE(main().JobList().SubItem(0, core::ProgressColumn), std::string("Done"));
        QCOMPARE(NamesIn(OutputFolder()), std::set<std::string>{Latin1Cafe + ".avi"});
        QVERIFY(!fs::exists(Work() + "/" + LostBytes + " out"));
        const std::string readable = Work() + "/probe.avi";
        fs::copy_file(OutputFolder() + "/" + Latin1Cafe + ".avi", readable, fs::copy_options::overwrite_existing);
        QCOMPARE(Probe(QString::fromStdString(readable)), QString("video audio"));
    }

private slots:
    void initTestCase()
    {
#ifdef _WIN32
        QSKIP("Windows keeps every name as UTF-16: no name is bytes that are not UTF-8");
#endif
    }

    void init()
    {
        folder_ = std::make_unique<ProgramFolder>(std::initializer_list<const char*>{"vtrans"});
        encoderName_ = folder_->AddOwnCopy(qEnvironmentVariable("VTRANS").toStdString(), "rvBytes");
        work_ = std::make_unique<QTemporaryDir>();
        fs::create_directories(Work() + "/in");
        fs::copy_file(Fixture("rv10_320x240.rm").toStdString(), Source());
        // The stored output folder does not exist yet: the batch makes it under the stored bytes.
        folder_->Add("vevazu.ini",
                     QByteArray::fromStdString("[General]\nOutputDir=" + OutputFolder() +
                                               "\n[CheckBoxes]\nOverwriteExistingFile=0\nShutDown=0\n"
                                               "[Combo]\nOutputFormat=0\nLetterBox=1\nComboDropItem=27\n"));
        prompt_.asked.clear();
    }

    void cleanup()
    {
        w_.reset();
        folder_.reset();
        work_.reset();
    }

    void aSourceNamedOnTheCommandLineConvertsIntoTheStoredFolder()
    {
        Start();
        auto* edit1 = main().findChild<QLineEdit*>("Edit1");
        QCOMPARE(edit1->text(), QString::fromStdString(Work()) + "/" + ShownCafe + " out");

        std::string program = "reelvane", source = Source();
        char* argv[] = {program.data(), source.data()};
        app::CommandLine commandLine;
        commandLine.Process(2, argv);
        QCOMPARE(commandLine.Files(), std::vector<std::string>{Source()});
        main().AddFilesWhenShown(commandLine.Files());
        QTRY_COMPARE_WITH_TIMEOUT(ShownRows(list()), 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!main().Intake().AnalysisRunning() && !main().Intake().AnalysisSplashHeld(), 30000);
        // The row shows a readable name and keeps the bytes; the component found the file by them.
        QCOMPARE(ShownCell(list(), 0, 0), QString::fromStdString(Work()) + "/in/" + ShownCafe + ".rm");
        QCOMPARE(main().JobList().Source(0), Source());
        QCOMPARE(main().JobList().SubItem(0, core::VideoSizeColumn), std::string("320 x 240"));

        ConvertAndWait();
        CheckTheOutput();

        // The job list and the settings keep the bytes when the window closes.
        main().close();
        const core::JobListParse saved = core::ParseJobListFile(ReadAll(folder_->Slashed() + core::JobListFileName));
        QCOMPARE(saved.outcome, core::JobListRead::Read);
        QCOMPARE(saved.list.jobs.size(), std::size_t(1));
        QCOMPARE(saved.list.jobs[0].source, Source());
        const std::string settings = ReadAll(folder_->Slashed() + "vevazu.ini");
        QVERIFY2(settings.find("OutputDir=" + OutputFolder() + "\n") != std::string::npos, settings.c_str());
    }

    void aRestoredJobListConvertsTheFileOfItsBytes()
    {
        // A window that ended without closing normally left this job waiting.
        core::SavedJobList left;
        left.format = "AVI - Audio Video Interleave (*.avi)";
        left.jobs.push_back({Source(), {"320 x 240", "25", "00:00:02", "AVI", "", ""}, true});
        std::ofstream(folder_->Slashed() + core::JobListFileName, std::ios::binary) << core::JobListFileText(left);

        Start();
        QTRY_COMPARE(ShownRows(list()), 1);
        QCOMPARE(ShownCell(list(), 0, 0), QString::fromStdString(Work()) + "/in/" + ShownCafe + ".rm");
        QCOMPARE(main().JobList().Source(0), Source());
        ConvertAndWait();
        CheckTheOutput();
    }

    void anOutputFolderTypedByHandIsTakenAsTyped()
    {
        Start();
        // The edit shows the stored folder's readable form; a text of its own replaces the bytes.
        const QString typed = QString::fromStdString(Work()) + "/typed " + QChar(0xE9);
        main().findChild<QLineEdit*>("Edit1")->setText(typed);
        main().JobList().Append(Source(), {"320 x 240", "25", "00:00:02", "AVI", "", ""});
        ConvertAndWait();
        QCOMPARE(main().JobList().SubItem(0, core::ProgressColumn), std::string("Done"));
        QVERIFY(fs::exists(Work() + "/typed \xc3\xa9/" + Latin1Cafe + ".avi"));
        QVERIFY(!fs::exists(OutputFolder()));
    }
};

QTEST_MAIN(TestByteNames)
#include "byte_names_test.moc"
