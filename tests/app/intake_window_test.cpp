// Adding files and choosing the output folder through the main window, with the dialogs answered
// by the test, the real media information component and a copy of the encoder of the test's own.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <utility>
#include <QToolButton>
#include <filesystem>
#include <map>

#include "core/run_state.h"
#include "intake/file_intake.h"
#include "platform/process.h"
#include "other_programs_encoder.h"
#include "window_test_support.h"

using namespace testing_support;

namespace {

// Works the main window through its buttons and actions and reads the outcome from the job list,
// the analysis window, the status bar and the output folder box. EncoderWindows ties a program
// folder, the windows, scripted dialogs and a fake prompt together for most of the tests. Answers
// for the dialogs are queued before the click that uses them, and the tests expect the new rows to
// be there when that click returns. What holds only during the analysis is therefore watched by
// WhileBusy, whose timer runs a check whenever events are handled inside the click.
const std::string Fixtures = FIXTURES;

// A program folder of the test's own with the encoder under its usual name.
struct EncoderWindows {
    EncoderWindows() : w(folder)
    {
        // The name comes from the copy just made, so folder path plus encoderName is the full path
        // of this test's own encoder; aRefusedFileEndsItsOwnProbeOnly looks for its processes by
        // that path.
        w.main().State().encoderName = folder.AddOwnCopy(VTRANS_PROGRAM, platform::EncoderFileName());
        w.main().SetFileDialogs(&dialogs);
        w.main().SetPrompt(&prompt);
        w.main().show();
    }
    // Gives the seven cells of a row as the view shows them, column 0 being the source path, so
    // that a test can compare a whole row in one step.
    QStringList Row(int row)
    {
        QStringList texts;
        for (int column = 0; column < 7; ++column) texts << ShownCell(list(), row, column);
        return texts;
    }
    QTableView* list() { return w.find<QTableView>("ListView1"); }
    app::TFormAnalyzingSplash* splash() { return w.find<app::TFormAnalyzingSplash>("FormAnalyzingSplash"); }
    QString panel1() { return splash()->findChild<QLabel*>("Panel1")->text(); }
    void AddFiles(std::vector<std::string> paths)
    {
        // The answer has to be in the queue before the click, because the dialog is asked for
        // while click() is still running.
        dialogs.openAnswers.push_back(std::move(paths));
        w.find<QToolButton>("AddFileButton")->click();
    }

    // Members are built in the order they are declared. The folder must stay ahead of w, which is
    // constructed from it, and it then also outlives the windows.
    ProgramFolder folder;
    Windows w;
    ScriptedFileDialogs dialogs;
    fakes::FakePrompt prompt;
};

// Runs check each time the window handles its events inside the code under test, however briefly.
class WhileBusy {
public:
    // A timer of interval 0 fires each time the event loop has dealt with its waiting events, so
    // check may run many times for one file and must bear repetition. The timer ends with this
    // object; the locals that check captures by reference must be declared before it so that they
    // outlive it.
    explicit WhileBusy(std::function<void()> check)
    {
        QObject::connect(&timer_, &QTimer::timeout, std::move(check));
        timer_.start(0);
    }

private:
    QTimer timer_;
};

}  // namespace

class TestIntakeWindow : public QObject {
    Q_OBJECT

private slots:
    void anAddedFileComesIntoView()
    {
        EncoderWindows e;
        for (int row = 0; row < 40; ++row)
            e.w.main().JobList().Append("/old/clip " + std::to_string(row) + ".rm", std::vector<std::string>(6));
        // Starts from the top, so that only scrolling done by the adding itself can bring row 40,
        // the last of 41, into view.
        e.list()->scrollToTop();
        e.AddFiles({Fixtures + "/rv10_320x240.rm"});
        QCOMPARE(ShownRows(e.list()), 41);
        // The whole first cell has to lie inside the viewport; a row cut off at the lower edge
        // fails too.
        const QRect added = e.list()->visualRect(e.list()->model()->index(40, 0));
        QVERIFY2(e.list()->viewport()->rect().contains(added), "the new row is out of sight");
    }

    void addedFilesShowTheAnalysisWindowAndBecomeRows()
    {
        EncoderWindows e;
        QStringList panelTexts;
        // The flags gather over all runs of the check. closeRefused starts false and needs one
        // refused close, while the others start true and a single lapse turns them false for good.
        // If the analysis window never showed, those others would stay true, but closeRefused and
        // the empty panelTexts would fail the test.
        bool closeRefused = false, settingsLocked = true, buttonsOff = true, folderRefused = true;
        WhileBusy busy([&] {
            app::TFormAnalyzingSplash* splash = e.splash();
            if (!splash->isVisible()) return;
            // A name is noted only when it differs from the last one, so a file that is seen on
            // many timer runs still gives one entry.
            if (panelTexts.isEmpty() || panelTexts.back() != e.panel1()) panelTexts << e.panel1();
            splash->close();
            closeRefused = closeRefused || splash->isVisible();
            settingsLocked = settingsLocked && !e.w.find<QComboBox>("ComboOutputFormat")->isEnabled() &&
                !e.w.find<QAction>("Exit1")->isEnabled();
            buttonsOff = buttonsOff && !e.w.find<QToolButton>("AddFileButton")->isEnabled() &&
                !e.w.find<QToolButton>("ConvertNowButton")->isEnabled();
            // The folder dialog notes its headline when it is opened, so an empty list after the
            // click shows that the window refused to open it.
            e.w.find<QToolButton>("ButtonBrowseForFolder")->click();
            folderRefused = folderRefused && e.dialogs.folderHeadlines.empty();
        });
        e.w.main().JobList().Append("/old/clip.rm", std::vector<std::string>(6));  // a row from before
        e.AddFiles({Fixtures + "/rv10_320x240.rm", Fixtures + "/audio_ac3.ra", Fixtures + "/text_named.rm"});

        QCOMPARE(e.dialogs.openFilters, std::vector<std::string>{intake::OpenDialogFilter()});
        QCOMPARE(e.splash()->windowTitle(), QString("Analyzing Video Files"));
        QCOMPARE(e.splash()->findChild<QLabel*>("Label1")->text(), QString("Analyzing File.......Please Wait."));
        QCOMPARE(e.splash()->findChild<QPushButton*>("Button2")->text(), QString("Cancel"));
        QCOMPARE(panelTexts, (QStringList{"rv10_320x240.rm", "audio_ac3.ra", "text_named.rm"}));
        QVERIFY(closeRefused);
        QVERIFY(settingsLocked);
        QVERIFY(buttonsOff);
        QVERIFY(folderRefused);

        // One row from before and three new ones, which is why the rows checked below start at 1.
        QCOMPARE(ShownRows(e.list()), 4);
        const QString key = "AVI";
        QCOMPARE(e.Row(1),
                 (QStringList{QString::fromStdString(Fixtures + "/rv10_320x240.rm"), "320 x 240", "25", "00:00:02", key,
                              "", ""}));
        // A sound file is recognised and has a length but no picture, hence "0 x 0" and "0". The
        // file after it is not recognised and shows "Unknown" with rate and length left blank, yet
        // it still gets a ticked row.
        QCOMPARE(
            e.Row(2),
            (QStringList{QString::fromStdString(Fixtures + "/audio_ac3.ra"), "0 x 0", "0", "00:00:02", key, "", ""}));
        QCOMPARE(e.Row(3),
                 (QStringList{QString::fromStdString(Fixtures + "/text_named.rm"), "Unknown", "", "", key, "", ""}));
        for (int row = 1; row < 4; ++row) QCOMPARE(ShownTick(e.list(), row), Qt::Checked);

        QVERIFY(!e.splash()->isVisible());
        QVERIFY(e.w.find<QToolButton>("AddFileButton")->isEnabled());
        QVERIFY(e.w.find<QToolButton>("ConvertNowButton")->isEnabled());
        QVERIFY(e.w.find<QComboBox>("ComboOutputFormat")->isEnabled());
        QVERIFY(e.w.find<QAction>("Exit1")->isEnabled());
        QVERIFY(!e.w.main().Intake().AnalysisRunning());
    }

    // A refused file ends its own probe and nothing else, at every "Jobs at a time" setting: another
    // program's encoder of the same name (another window's, a console batch's) runs on.
    void aRefusedFileEndsItsOwnProbeOnly()
    {
        EncoderWindows e;
        fakes::OtherProgramsEncoder other;
        QVERIFY(other.Started());
        for (const int jobs : {1, 2}) {
            e.w.find<QSpinBox>("SpinJobsAtATime")->setValue(jobs);
            e.AddFiles({Fixtures + "/text_named.rm"});
            // Each round adds one more row, so the refused file of this round is the last row and
            // not row 0.
            QCOMPARE(e.Row(ShownRows(e.list()) - 1)[1], QString("Unknown"));
            // The probe may take a moment to disappear, so this is tried repeatedly. Only then
            // does the short wait begin, which gives a wrongly aimed ending time to reach the
            // other program before it is checked.
            QTRY_VERIFY(ProcessesOf(e.folder.Slashed() + e.w.main().State().encoderName).empty());
            QTest::qWait(100);
            QVERIFY2(other.Running(), "another program's encoder was ended");
        }
    }

    void anEmptyFileGetsItsRowAndTheStatusBarSaysWhy()
    {
        EncoderWindows e;
        fakes::TempFolder inputs("reelvane-empty");
        const std::string empty = inputs.Write("empty.rm", "");
        e.AddFiles({empty});
        QCOMPARE(ShownRows(e.list()), 1);
        QCOMPARE(e.Row(0), (QStringList{QString::fromStdString(empty), "Unknown", "", "", "AVI", "", ""}));
        // The message names the file without its folder, while the row shows the full path.
        QCOMPARE(e.w.find<QStatusBar>("StatusBar1")->currentMessage(), QString("empty.rm: the file is empty"));
    }

    // Cancel is clicked while the second of five names is showing. That file is still finished and
    // gets its row with its real size, and the third to fifth are never added, so two rows remain.
    void cancelEndsTheAnalysisAtTheNextFile()
    {
        EncoderWindows e;
        WhileBusy busy([&] {
            if (e.splash()->isVisible() && e.panel1() == "rv20_640x360.rm")
                QTest::mouseClick(e.splash()->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        });
        e.AddFiles({Fixtures + "/rv10_320x240.rm", Fixtures + "/rv20_640x360.rm", Fixtures + "/clip.mov",
                    Fixtures + "/rv10_320x240_1s.rm", Fixtures + "/mpeg4_clean.avi"});
        QCOMPARE(ShownRows(e.list()), 2);
        QCOMPARE(e.Row(1)[1], QString("640 x 360"));
        QVERIFY(!e.splash()->isVisible());
        QVERIFY(e.w.find<QToolButton>("AddFileButton")->isEnabled());
        QVERIFY(e.w.find<QToolButton>("ConvertNowButton")->isEnabled());
        QVERIFY(e.w.find<QComboBox>("ComboOutputFormat")->isEnabled());
    }

    // Uses a bare folder instead of EncoderWindows, which would bring the encoder along. An answer
    // is queued all the same: if the dialog did open, its filter would be noted and the file could
    // become a row.
    void missingEncoderStopsBeforeTheDialog()
    {
        ProgramFolder empty;
        Windows w(empty);
        ScriptedFileDialogs dialogs;
        fakes::FakePrompt prompt;
        w.main().SetFileDialogs(&dialogs);
        w.main().SetPrompt(&prompt);
        dialogs.openAnswers.push_back({Fixtures + "/rv10_320x240.rm"});
        w.find<QAction>("AddFiles1")->trigger();
        QCOMPARE(prompt.asked.size(), std::size_t(1));
        QVERIFY(dialogs.openFilters.empty());
        QCOMPARE(ShownRows(w.find<QTableView>("ListView1")), 0);
    }

    void folderButtonSetsTheOutputFolderUnlessRefused()
    {
        ProgramFolder folder;
        Windows w(folder);
        ScriptedFileDialogs dialogs;
        w.main().SetFileDialogs(&dialogs);
        auto* edit1 = w.find<QLineEdit>("Edit1");
        auto* button = w.find<QToolButton>("ButtonBrowseForFolder");
        const QString before = edit1->text();

        // No answer has been queued yet, and the scripted dialog treats that as the user
        // cancelling.
        button->click();  // cancelled
        QCOMPARE(edit1->text(), before);
        QCOMPARE(dialogs.folderHeadlines, std::vector<std::string>{"Choose the required output directory below :"});

        dialogs.folderAnswers.push_back("/srv/Converted Files");
        button->click();
        QCOMPARE(edit1->text(), QString("/srv/Converted Files"));

        // The batch sends its output to a folder of its own: that folder is the one kept.
        RunningBatch batch(w, folder);
        QVERIFY(batch.Running());
        // The button stays enabled during a batch, so the refusal must come from what the click
        // does and not from a greyed-out button.
        QVERIFY(button->isEnabled());
        const QString during = edit1->text();
        dialogs.folderAnswers.push_back("/elsewhere");
        button->click();
        QCOMPARE(edit1->text(), during);
        // The two headlines are from the cancelled and the accepted choice; the third click added
        // none, so no dialog was opened.
        QCOMPARE(dialogs.folderHeadlines.size(), std::size_t(2));
    }

    // Every file of the samples folder: videos from the component, audio through the probe, the
    // broken ones as the probe finds them.
    void everySampleGetsTheRowAUserWouldExpect()
    {
        const QDir samples(QString::fromLatin1(SAMPLES));
        if (!samples.exists()) QSKIP("no samples folder");
        const std::map<QString, QStringList> expected = {
            {"filetype_realmedia-video.rm", {"352 x 288", "30", "00:00:05"}},
            {"mimetype_rmvb_full.rmvb", {"560 x 320", "30", "00:00:05"}},
            {"filetype_realmedia-audio.rm", {"0 x 0", "0", "00:00:00"}},
            {"jaudiotagger_test05.rm", {"0 x 0", "0", "00:02:57"}},
            {"jaudiotagger_test01.ra", {"0 x 0", "0", "00:02:54"}},
            {"grins_Grachten.ra", {"0 x 0", "0", "00:00:34"}},
            {"exiftool_Real.ra", {"0 x 0", "0", "00:00:00"}},
            {"exiftool_Real.rm", {"Unknown", "", ""}},
            {"exiftool_Real.ram", {"Unknown", "", ""}},
            {"README.md", {"Unknown", "", ""}},
        };
        std::vector<std::string> paths;
        // The list is sorted by name and the rows must come out in the same order, as the loop
        // below pairs row and path by their number.
        for (const QFileInfo& file : samples.entryInfoList(QDir::Files, QDir::Name))
            paths.push_back(file.absoluteFilePath().toStdString());

        EncoderWindows e;
        e.AddFiles(paths);
        QCOMPARE(ShownRows(e.list()), static_cast<int>(paths.size()));
        for (int row = 0; row < ShownRows(e.list()); ++row) {
            const QStringList texts = e.Row(row);
            QCOMPARE(texts[0], QString::fromStdString(paths[static_cast<std::size_t>(row)]));
            const QString name = QFileInfo(texts[0]).fileName();
            // Checked before at(), which throws for a name that is not in the map. Each file put
            // into the samples folder therefore needs an entry in expected.
            QVERIFY2(expected.count(name), qPrintable("no expectation for " + name));
            QCOMPARE(texts.mid(1, 3), expected.at(name));
        }
    }
};

QTEST_MAIN(TestIntakeWindow)
#include "intake_window_test.moc"
