// "Add Folder" and "Keep folder structure" through the real window and the real encoder: a folder
// chosen through the folder dialog's seam, its files converted into sub-folders of their own (two
// "01.ra" of different albums stay "01.mp3"), a file added on its own beside them, a sub-folder that
// cannot be made failing its job alone, and the folders surviving in the saved job list.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/options_window.h"
#include "app/settings_panel.h"
#include "core/job_list_file.h"
#include "engine/conversion_engine.h"
#include "intake/file_intake.h"
#include "window_test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const std::string Hostile = "-dash \"quoted\" it's";  // a leading dash, quotes and a blank
const std::string TwoLines = "two\nlines";

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every file below the folder, as paths relative to it.
std::set<std::string> FilesUnder(const std::string& folder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

}  // namespace

class TestKeptFolders : public QObject {
    Q_OBJECT

    ProgramFolder folder_{"vtrans"};
    QTemporaryDir work_;
    std::unique_ptr<Windows> w_;
    fakes::FakePrompt prompt_;
    ScriptedFileDialogs dialogs_;

    std::string Work() const { return work_.path().toStdString(); }
    std::string Music() const { return Work() + "/in/Music"; }
    std::string Out() const { return Work() + "/out"; }
    QTableView* list() { return w_->find<QTableView>("ListView1"); }
    std::string progress(int row) { return w_->main().JobList().SubItem(row, core::ProgressColumn); }

    void waitForTheAnalysis()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!w_->main().Intake().AnalysisRunning() && !w_->main().Intake().AnalysisSplashHeld(),
                                 60000);
    }

private slots:
    void initTestCase()
    {
        const std::string ra = Fixture("audio_ac3.ra").toStdString();
        for (const char* at : {"/ArtistA/Album1/01.ra", "/ArtistA/Album2/01.ra", "/Blocked/01.ra"}) {
            fs::create_directories(fs::path(Music() + at).parent_path());
            fs::copy_file(ra, Music() + at);
        }
        fs::create_directories(Music() + "/" + Hostile + "/" + TwoLines);
        fs::copy_file(ra, Music() + "/" + Hostile + "/" + TwoLines + "/01.ra");
        fs::copy_file(ra, Work() + "/in/01.ra");
        // A file where the sub-folder of Blocked would go: that job cannot have its folder.
        fs::create_directories(Out() + "/Music");
        std::ofstream(Out() + "/Music/Blocked") << "in the way";
    }

    void init()
    {
        w_ = std::make_unique<Windows>(folder_);
        w_->main().State().encoderName =
            folder_.AddOwnCopy(qEnvironmentVariable("VTRANS").toStdString(), "rvKeptFolders");
        w_->main().SetPrompt(&prompt_);
        w_->main().SetFileDialogs(&dialogs_);
        w_->find<QLineEdit>("Edit1")->setText(QString::fromStdString(Out()));
        w_->main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w_->main()));
    }

    void cleanup() { w_.reset(); }

    void addFolderIsOfferedBesideAddFiles()
    {
        auto* addFolder1 = w_->find<QAction>("AddFolder1");
        QVERIFY(addFolder1);
        QCOMPARE(addFolder1->text(), QString("Add Folder"));
        const QMenu* popup = w_->find<QToolButton>("AddFileButton")->menu();
        QVERIFY(popup);
        QCOMPARE(popup->actions(), (QList<QAction*>{w_->find<QAction>("AddFiles1"), addFolder1}));
        // Whatever switches "Add Files" off switches it off too.
        w_->main().LockControls();
        QVERIFY(!addFolder1->isEnabled());
        w_->main().UnlockControls();
        QVERIFY(addFolder1->isEnabled());

        // Cancelled: nothing is added.
        dialogs_.folderAnswers.push_back(std::nullopt);
        addFolder1->trigger();
        QCOMPARE(dialogs_.folderHeadlines, std::vector<std::string>{"Choose the folder whose media files to add :"});
        QCOMPARE(ShownRows(list()), 0);
    }

    void keptFoldersGoBelowTheOutputFolderAndLooseFilesBesideThem()
    {
        w_->main().Settings().ChooseOutputFormat("MP3 - Mpeg Layer3 Audio (*.mp3)");
        w_->all.Form4->CheckBoxKeepFolders()->click();

        dialogs_.folderAnswers.push_back(Music());
        w_->find<QAction>("AddFolder1")->trigger();
        waitForTheAnalysis();
        dialogs_.openAnswers.push_back({Work() + "/in/01.ra"});
        w_->find<QToolButton>("AddFileButton")->click();
        waitForTheAnalysis();
        // The folder's files in name order, as for a dropped folder, then the one added on its own.
        const core::JobTable& jobs = w_->main().JobList();
        const std::vector<std::string> sources = {Music() + "/" + Hostile + "/" + TwoLines + "/01.ra",
                                                  Music() + "/ArtistA/Album1/01.ra", Music() + "/ArtistA/Album2/01.ra",
                                                  Music() + "/Blocked/01.ra", Work() + "/in/01.ra"};
        QCOMPARE(jobs.RowCount(), 5);
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(jobs.Source(row), sources[static_cast<std::size_t>(row)]);
            QCOMPARE(jobs.Record(row).throughFolder, std::string(row < 4 ? Music() : ""));
        }

        w_->find<QToolButton>("ConvertNowButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w_->main().Conversion().WorkerRunning() && !w_->main().ConversionRunning(), 120000);
        for (int row : {0, 1, 2, 4}) QCOMPARE(progress(row), std::string("Done"));
        QCOMPARE(progress(3), std::string("Failed"));
        const QString why = w_->main().JobToolTip(3);
        QVERIFY2(why.endsWith("Why it failed: cannot make the folder " + QString::fromStdString(Out()) +
                              "/Music/Blocked: a file of that name is in the way"),
                 qPrintable(why));
        QCOMPARE(FilesUnder(Out()),
                 (std::set<std::string>{"01.mp3", "Music/ArtistA/Album1/01.mp3", "Music/ArtistA/Album2/01.mp3",
                                        "Music/Blocked", "Music/" + Hostile + "/" + TwoLines + "/01.mp3"}));
        QCOMPARE(Probe(QString::fromStdString(Out() + "/Music/ArtistA/Album2/01.mp3")), QString("audio"));

        // The saved list keeps the folder each job came through.
        QVERIFY(w_->main().close());
        const core::JobListParse saved = core::ParseJobListFile(ReadAll(folder_.Slashed() + core::JobListFileName));
        QCOMPARE(saved.outcome, core::JobListRead::Read);
        QCOMPARE(saved.list.jobs.size(), std::size_t(5));
        QCOMPARE(saved.list.jobs[1].throughFolder, Music());
        QCOMPARE(saved.list.jobs[4].throughFolder, std::string());
    }
};

QTEST_MAIN(TestKeptFolders)
#include "kept_folders_test.moc"
