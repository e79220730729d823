// The settings file through the real windows: start-up, closing, the round trip, broken files and
// folders that cannot be written.
#include <QLineEdit>
#include <algorithm>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

#include "core/settings_file.h"
#include "core/settings_place.h"
#include "platform/platform.h"
#include "app/settings_panel.h"
#include "window_test_support.h"

using namespace testing_support;

namespace {

// The five windows with the real settings code over a program folder given as a path.
struct RealWindows {
    // The settings are read while CreateAppWindows builds the windows, so a test must put its
    // files into the folder before it makes a RealWindows. The checks made straight after
    // construction, before show(), rely on this.
    explicit RealWindows(const std::string& appFolder)
        : all(app::CreateAppWindows([&] { return std::make_unique<app::TForm1>(appFolder); }))
    {
        // The fake prompt comes in only after the windows are built, so prompt.asked holds
        // questions and messages from this point on.
        all.Form1->SetPrompt(&prompt);
    }
    app::TForm1& main() { return *all.Form1; }
    app::TForm4& options() { return *all.Form4; }
    template <typename T>
    T* find(const char* name)
    {
        // findChild gives null when no child has both this type and this object name, and the
        // callers use the result at once. The names passed in must therefore match the object
        // names in the windows.
        return all.Form1->findChild<T*>(QString::fromLatin1(name));
    }
    QString folderText() { return find<QLineEdit>("Edit1")->text(); }
    QComboBox* format() { return find<QComboBox>("ComboOutputFormat"); }
    QComboBox* letterBox() { return find<QComboBox>("ComboLetterBox"); }

    // Declared before the windows so that it is destroyed after them: members go in reverse order,
    // and Form1 has been handed this object's address.
    fakes::FakePrompt prompt{core::PromptAnswer::Yes};  // yes to every question
    app::AppWindows all;
};

// The file's text, its lines ended by "\n" whichever way this system ends them (Windows: "\r\n").
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that is missing or cannot be opened gives the same empty array as an empty file.
    // Tests that must tell these apart ask QFile::exists as well.
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? file.readAll() : QByteArray();
}

}  // namespace

// Most tests follow one pattern: put a vevazu.ini into a ProgramFolder, build RealWindows over it,
// and compare the controls with Settings().Sheet(). Saving is tested by closing the main window
// and then reading the file or building a second RealWindows over the same folder. The places a
// file can be in are the program folder and the user's folder under config_.
class TestSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> config_;
    // Valid only after init() has made config_. A test that calls UseUserSettingsFolder itself
    // moves the program's folder away from this path.
    QString userFile() const { return config_->filePath("Reelvane/vevazu.ini"); }

private slots:
    // Qt Test runs this before each test function and again before each data row, so rows do not
    // see one another's user file. Assigning the new folder deletes the previous one from disk.
    void init()
    {
        // A configuration folder of each test's own.
        config_ = std::make_unique<QTemporaryDir>();
        // Must come before any window is built, or a test could read and write the settings of the
        // person running it.
        UseUserSettingsFolder(config_->path());
    }

    void firstRunShowsTheStartUpStateAndClosingWritesEveryKey()
    {
        ProgramFolder folder;
        RealWindows w(folder.Slashed());
        QCOMPARE(w.folderText(), QString::fromStdString(platform::DefaultOutputFolder()));
        QVERIFY(!w.options().CheckBoxOverWrite()->isChecked());
        QVERIFY(!w.options().CheckBoxShutDown()->isChecked());
        QVERIFY(!w.options().CheckBoxKeepFolders()->isChecked());
        // 27 is the length when there is no settings file at all. A file that merely lacks the key
        // gives 26, as aFileWithOnlyTheOutputFolder shows, so the two defaults must not be merged.
        QCOMPARE(w.main().Settings().Sheet().dropDownRows, 27);
        QCOMPARE(w.options().SpinEdit1()->value(), 27);
        w.main().show();
        QVERIFY(w.main().close());
        // The whole text is compared, so the order of sections and keys, the two blank lines
        // between sections and the single line end at the close are all fixed here. A new key has
        // to be added to this text too.
        QCOMPARE(ReadAll(folder.FilePath("vevazu.ini")),
                 "[General]\nOutputDir=" + QByteArray::fromStdString(platform::DefaultOutputFolder()) +
                     "\n\n\n"
                     "[CheckBoxes]\nOverwriteExistingFile=0\nShutDown=0\nKeepFolderStructure=0\n\n\n"
                     "[Combo]\nOutputFormat=0\nLetterBox=1\nComboDropItem=27\n\n\n"
                     "[Conversion]\nJobsAtATime=1\n");
        // The program folder could be written, so no second copy goes to the user's folder.
        QVERIFY(!QFile::exists(userFile()));
        QVERIFY(w.prompt.asked.empty());
    }

    void allSixSettingsSurviveARestartAndExitDoesNotSave()
    {
        ProgramFolder folder;
        {
            // The inner scope destroys the first set of windows before the next set is built, so
            // the values checked below can only have come through the file.
            RealWindows w(folder.Slashed());
            w.main().show();
            w.find<QLineEdit>("Edit1")->setText("/media/Converted Films");
            w.options().CheckBoxOverWrite()->click();
            w.options().CheckBoxShutDown()->click();  // the question is answered Yes
            w.options().CheckBoxKeepFolders()->click();
            // The click must reach the settings sheet as well as the check box; the same is
            // checked for the drop-down length below.
            QVERIFY(w.main().Settings().Sheet().keepFolders);
            w.format()->setCurrentIndex(18);
            w.letterBox()->setCurrentIndex(0);
            w.options().SpinEdit1()->setValue(40);
            QCOMPARE(w.main().Settings().Sheet().dropDownRows, 40);
            QVERIFY(w.main().close());
        }
        {
            RealWindows w(folder.Slashed());
            QCOMPARE(w.folderText(), QString("/media/Converted Films"));
            QVERIFY(w.options().CheckBoxOverWrite()->isChecked());
            QVERIFY(w.options().CheckBoxShutDown()->isChecked());
            QVERIFY(w.options().CheckBoxKeepFolders()->isChecked());
            QVERIFY(w.main().Settings().Sheet().keepFolders);
            QCOMPARE(w.format()->currentIndex(), 18);
            QCOMPARE(w.letterBox()->currentIndex(), 0);
            QCOMPARE(w.options().SpinEdit1()->value(), 40);
            QCOMPARE(w.main().Settings().Sheet().dropDownRows, 40);
            QVERIFY(w.prompt.asked.empty());  // checked by the file: no question
            w.main().show();
            // Showing the window applies the chosen format. The index must survive that step, and
            // the stored length must reach the combo box itself as maxVisibleItems.
            QCOMPARE(w.format()->currentIndex(), 18);
            QCOMPARE(w.format()->maxVisibleItems(), 40);
            QCOMPARE(w.find<QComboBox>("ComboAudioCodec")->currentText(), QString("mp3"));

            // Changes ended with "Exit" are not kept.
            QVERIFY(QTest::qWaitForWindowExposed(&w.main()));
            w.find<QLineEdit>("Edit1")->setText("/elsewhere");
            // "Exit" has to be triggered while exec() is running, because a request to quit made
            // before the loop starts is lost. The zero timer fires on the loop's first pass.
            QTimer::singleShot(0, [&] { w.find<QAction>("Exit1")->trigger(); });
            // Ends the loop with 99 if "Exit" does not, so the comparison with 0 fails after ten
            // seconds instead of the test hanging.
            QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
            QCOMPARE(QApplication::exec(), 0);
        }
        // The third start still finds what close() saved in the first block, not "/elsewhere".
        RealWindows w(folder.Slashed());
        QCOMPARE(w.folderText(), QString("/media/Converted Films"));
    }

    // A file that exists but lacks keys does not give the start-up state. Both check boxes tested
    // here come out checked, the format is index 1 and the length 26, where a start without a file
    // has them unchecked, with format 0 and length 27.
    void aFileWithOnlyTheOutputFolder()
    {
        ProgramFolder folder;
        folder.Add("vevazu.ini", "[General]\nOutputDir=/data/out\n");
        RealWindows w(folder.Slashed());
        QCOMPARE(w.folderText(), QString("/data/out"));
        QVERIFY(w.options().CheckBoxOverWrite()->isChecked());
        QVERIFY(w.options().CheckBoxShutDown()->isChecked());
        QVERIFY(w.prompt.asked.empty());
        QCOMPARE(w.main().Settings().Sheet().dropDownRows, 26);
        QCOMPARE(w.options().SpinEdit1()->value(), 26);
        QCOMPARE(w.format()->currentIndex(), 1);
        QCOMPARE(w.letterBox()->currentIndex(), 1);
        // Reading leaves an incomplete file in place, unlike the format value 7 tested further
        // down.
        QVERIFY(QFile::exists(folder.FilePath("vevazu.ini")));
    }

    // The rows fix the range as 26 to 47: 100 comes down to 47, 5 goes up to 26, and 30 stays. A
    // missing or unreadable number gives the lower end.
    void theDropDownLengthIsKeptWithinItsRange_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("rows");
        QTest::newRow("100") << QByteArray("ComboDropItem=100\n") << 47;
        QTest::newRow("5") << QByteArray("ComboDropItem=5\n") << 26;
        QTest::newRow("30") << QByteArray("ComboDropItem=30\n") << 30;
        QTest::newRow("27") << QByteArray("ComboDropItem=27\n") << 27;
        // Numbers may be written in hexadecimal: 0x28 is 2 * 16 + 8 = 40, which lies within the
        // range.
        QTest::newRow("hex") << QByteArray("ComboDropItem=0x28\n") << 40;
        QTest::newRow("missing") << QByteArray() << 26;
        QTest::newRow("not a number") << QByteArray("ComboDropItem=many\n") << 26;
    }
    void theDropDownLengthIsKeptWithinItsRange()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, rows);
        ProgramFolder folder;
        // The section header is written even when the row stores nothing, so "missing" means a
        // recognised file without the key, not an empty file.
        folder.Add("vevazu.ini", "[Combo]\n" + stored);
        RealWindows w(folder.Slashed());
        QCOMPARE(w.main().Settings().Sheet().dropDownRows, rows);
        QCOMPARE(w.options().SpinEdit1()->value(), rows);
    }

    // The upper end depends on the machine, so the expected values are worked out from
    // ProcessorCount() and not written as numbers.
    void jobsAtATimeIsKeptWithinOneAndTheProcessors_data()
    {
        const int processors = platform::ProcessorCount();
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("jobs");
        QTest::newRow("missing (an older file)") << QByteArray() << 1;
        // On a machine with one processor even 2 is too many, and the expected value becomes 1.
        QTest::newRow("2") << QByteArray("JobsAtATime=2\n") << std::min(2, processors);
        QTest::newRow("more than the processors") << QByteArray("JobsAtATime=100000\n") << processors;
        QTest::newRow("0") << QByteArray("JobsAtATime=0\n") << 1;
        QTest::newRow("negative") << QByteArray("JobsAtATime=-3\n") << 1;
        QTest::newRow("not a number") << QByteArray("JobsAtATime=all\n") << 1;
    }
    void jobsAtATimeIsKeptWithinOneAndTheProcessors()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, jobs);
        ProgramFolder folder;
        folder.Add("vevazu.ini", "[Conversion]\n" + stored);
        {
            // Closing inside this scope writes the corrected value back, so the file no longer
            // holds what the row stored.
            RealWindows w(folder.Slashed());
            QCOMPARE(w.options().JobsAtATime(), jobs);
            QCOMPARE(w.options().SpinJobsAtATime()->minimum(), 1);
            QCOMPARE(w.options().SpinJobsAtATime()->maximum(), platform::ProcessorCount());
            QVERIFY(w.main().close());
        }
        // With 100000 stored and 8 processors the file must now end in "JobsAtATime=8". endsWith
        // also fixes [Conversion] as the last section.
        QVERIFY(ReadAll(folder.FilePath("vevazu.ini"))
                    .endsWith("[Conversion]\nJobsAtATime=" + QByteArray::number(jobs) + "\n"));
        RealWindows again(folder.Slashed());
        QCOMPARE(again.options().JobsAtATime(), jobs);
    }

    // The value 7 is a special case: the format becomes index 0, the file is deleted during
    // start-up, and the LetterBox=0 beside it is not taken over. The folder and the check boxes
    // from the same file still count.
    void outputFormatSevenSelectsTheFirstFormatAndDeletesTheFile()
    {
        ProgramFolder folder;
        folder.Add("vevazu.ini",
                   "[General]\nOutputDir=/kept\n[CheckBoxes]\nOverwriteExistingFile=1\nShutDown=0\n"
                   "[Combo]\nOutputFormat=7\nLetterBox=0\n");
        RealWindows w(folder.Slashed());
        QCOMPARE(w.format()->currentIndex(), 0);
        QCOMPARE(w.letterBox()->currentIndex(), 1);  // as start-up set it
        QCOMPARE(w.folderText(), QString("/kept"));
        QVERIFY(w.options().CheckBoxOverWrite()->isChecked());
        QVERIFY(!QFile::exists(folder.FilePath("vevazu.ini")));
        // Closing writes a complete new file.
        QVERIFY(w.main().close());
        // The length is 26 and not 27, because a file without ComboDropItem was read at the start,
        // even though that file is gone by now.
        QVERIFY(ReadAll(folder.FilePath("vevazu.ini")).contains("OutputFormat=0\nLetterBox=1\nComboDropItem=26\n"));
    }

    // The file may name a separator line of the format list. While the window is hidden the index
    // stays at 14; showing the window moves the selection to a real format.
    void theSeparatorFromTheFileGivesWayWhenTheWindowIsShown()
    {
        ProgramFolder folder;
        folder.Add("vevazu.ini", "[Combo]\nOutputFormat=14\n");
        RealWindows w(folder.Slashed());
        QCOMPARE(w.format()->currentIndex(), 14);
        w.main().show();
        QVERIFY(w.format()->currentIndex() != 14);
        // Which format is chosen instead is left open. What matters is that the list and the
        // sheet's appliedFormat agree, so the window does not show one format while another is in
        // force.
        QCOMPARE(w.format()->currentIndex(), w.main().Settings().Sheet().appliedFormat);
    }

    void aFormatOfTodayIsShownWithItsChoicesAndWrittenBack()
    {
        ProgramFolder folder;
        folder.Add("vevazu.ini", "[Combo]\nOutputFormat=28\nLetterBox=1\nComboDropItem=31\n");
        RealWindows w(folder.Slashed());
        w.main().show();
        // The texts tie index 28 to its format. An entry put in before it would shift the index
        // and give stored files another meaning, and this check would then fail.
        QCOMPARE(w.format()->currentText(), QString("WEBM - WebM AV1 Video (*.webm)"));
        QCOMPARE(w.find<QComboBox>("ComboVideoCodec")->currentText(), QString("AV1"));
        QCOMPARE(w.find<QComboBox>("ComboVideoBitrate")->currentText(), QString("Quality 28 (CRF)"));
        QVERIFY(w.main().close());
        QVERIFY(ReadAll(folder.FilePath("vevazu.ini")).contains("OutputFormat=28\n"));
    }

    // Index 23 is a separator as well, so the rule must not be tied to index 14 alone.
    void theSecondSeparatorFromTheFileGivesWayToo()
    {
        ProgramFolder folder;
        folder.Add("vevazu.ini", "[Combo]\nOutputFormat=23\n");
        RealWindows w(folder.Slashed());
        QCOMPARE(w.format()->currentIndex(), 23);
        w.main().show();
        QVERIFY(w.format()->currentIndex() != 23);
        QCOMPARE(w.format()->currentIndex(), w.main().Settings().Sheet().appliedFormat);
    }

    void badValuesGiveTheirDefaultsOrNoSelection()
    {
        ProgramFolder folder;
        // Section and key names are matched whatever their case, and the garbage line does not
        // spoil the rest. shutdown=0 has to be recognised for the box to be unchecked, since a
        // missing key would check it.
        folder.Add("vevazu.ini", "garbage line\n[checkboxes]\nshutdown=0\n[COMBO]\nOUTPUTFORMAT=MP4\nLetterBox=9\n");
        RealWindows w(folder.Slashed());
        // Without OutputDir in a recognised file the folder is empty; the default output folder is
        // not filled in.
        QCOMPARE(w.folderText(), QString());
        QVERIFY(!w.options().CheckBoxShutDown()->isChecked());
        QCOMPARE(w.format()->currentIndex(), 1);
        // MP4 is no number, so the format falls back to index 1. LetterBox=9 is a number but
        // matches no entry, and the list is left with nothing selected.
        QCOMPARE(w.letterBox()->currentIndex(), -1);
        QVERIFY(QFile::exists(folder.FilePath("vevazu.ini")));
    }

    void filesThatAreNoSettingsFilesAreSetAsideAndSaid_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");  // empty: the file is fine and nothing is said
        // The length is given because the array would otherwise end at the first NUL. The two
        // lines take 10 + 13 bytes and the four odd bytes make 27; the 28th is the literal's own
        // closing NUL.
        QTest::newRow("binary") << QByteArray("[General]\nOutputDir=/x\n\0\x01\x02\xff", 28)
                                << "it holds NUL bytes: it is a binary file, or text in UTF-16";
        QTest::newRow("no known section") << QByteArray("OutputDir=/x\nShutDown=1\nsome notes\n")
                                          << "it has none of the sections [General], [CheckBoxes], [Combo] and "
                                             "[Conversion]";
        // It starts like a proper settings file, so the size alone must be what rules it out.
        QTest::newRow("megabytes") << "[General]\nOutputDir=/x\n" + QByteArray(qsizetype{3} * 1024 * 1024, 'z')
                                   << "it is larger than 1 MiB, more than any settings file";
        // An empty file has no known section either, yet it counts as a first start: it stays
        // where it is, no message appears, and the length is 27.
        QTest::newRow("empty, as a new user's") << QByteArray() << QString();
    }
    void filesThatAreNoSettingsFilesAreSetAsideAndSaid()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        ProgramFolder folder;
        folder.Add("vevazu.ini", content);
        const QString file = folder.FilePath("vevazu.ini");
        const QString keptAs = file + ".unreadable";
        RealWindows w(folder.Slashed());
        // The start-up state, with the power-off after the batch off.
        QCOMPARE(w.folderText(), QString::fromStdString(platform::DefaultOutputFolder()));
        QVERIFY(!w.options().CheckBoxShutDown()->isChecked());
        QCOMPARE(w.main().Settings().Sheet().dropDownRows, 27);
        w.main().show();
        // The message comes through the event loop after show(). The wait gives it time to appear,
        // and gives the empty file's row time to show that none does.
        QTest::qWait(50);
        if (reason.isEmpty()) {
            QVERIFY(w.prompt.asked.empty());
            QCOMPARE(ReadAll(file), content);
            QVERIFY(!QFile::exists(keptAs));
            return;
        }
        // The file was moved with its content unchanged, so the user can still get at it.
        QCOMPARE(ReadAll(keptAs), content);
        QCOMPARE(w.prompt.asked.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(w.prompt.asked[0].text),
                 file + " cannot be used as the settings file: " + reason + ".\n\rIt was set aside as " + keptAs +
                     ", and the program starts with its first settings.");
        QCOMPARE(w.prompt.asked[0].caption, std::string("Information"));
        // Closing writes a settings file beside the one set aside.
        QVERIFY(w.main().close());
        QVERIFY(ReadAll(file).startsWith("[General]\nOutputDir="));
        QCOMPARE(ReadAll(keptAs), content);
    }

    // A file that cannot be opened might be a good one, so it is neither renamed nor replaced at
    // start-up. Only the message and the start-up state are the same as for a broken file.
    void aFileThatCannotBeReadIsLeftWhereItIsAndSaid()
    {
        ProgramFolder folder;
        QVERIFY(folder.AddUnreadable("vevazu.ini"));
        RealWindows w(folder.Slashed());
        QCOMPARE(w.folderText(), QString::fromStdString(platform::DefaultOutputFolder()));
        w.main().show();
        // Waits until the message has come, since it is not there as soon as show() returns.
        QTRY_COMPARE(w.prompt.asked.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(w.prompt.asked[0].text),
                 "The settings file " + folder.FilePath("vevazu.ini") + " could not be read (" +
                     QString::fromStdString(fakes::UnreadableFileReason()) +
                     ").\n\rIt was left as it is, and the program starts with its first settings.");
        QVERIFY(QFileInfo(folder.FilePath("vevazu.ini")).exists());
        QVERIFY(!QFile::exists(folder.FilePath("vevazu.ini.unreadable")));
    }

    void aSecondFileThatIsNoSettingsFileTakesTheNextFreeName()
    {
        ProgramFolder folder;
        folder.Add("vevazu.ini.unreadable", "the first one");
        // Sixty-four NUL bytes are enough to be taken for a binary file. With ".unreadable"
        // already in use, the new name is ".unreadable-2" and the earlier file keeps its content.
        folder.Add("vevazu.ini", QByteArray(64, '\0'));
        RealWindows w(folder.Slashed());
        w.main().show();
        QTRY_COMPARE(w.prompt.asked.size(), std::size_t(1));
        QCOMPARE(ReadAll(folder.FilePath("vevazu.ini.unreadable")), QByteArray("the first one"));
        QCOMPARE(ReadAll(folder.FilePath("vevazu.ini.unreadable-2")), QByteArray(64, '\0'));
        QVERIFY(QString::fromStdString(w.prompt.asked[0].text)
                    .contains("set aside as " + folder.FilePath("vevazu.ini.unreadable-2")));
    }

    void aProgramFolderThatCannotBeWrittenKeepsTheSettingsInTheUsersFolder()
    {
        // The program folder's path runs through a plain file: no one, not even the superuser, can
        // write there.
        ProgramFolder folder;
        folder.Add("plain", "");
        // The trailing slash makes "plain" stand where a folder should be, so opening
        // plain/vevazu.ini fails both for reading and for writing.
        const std::string installed = folder.FilePath("plain").toStdString() + "/";
        {
            RealWindows w(installed);
            w.find<QLineEdit>("Edit1")->setText("/home/someone/Films");
            QVERIFY(w.main().close());
            // Falling back to the user's folder is a normal outcome and is not reported.
            QVERIFY(w.prompt.asked.empty());
        }
        QVERIFY(ReadAll(userFile()).contains("OutputDir=/home/someone/Films\n"));
        RealWindows w(installed);
        QCOMPARE(w.folderText(), QString("/home/someone/Films"));
    }

    void anInstalledCopyKeepsTheSettingsInTheUsersFolderThoughItCouldWriteItsOwn()
    {
        // As root sees /usr/lib/reelvane: a folder it can write, holding the install step's marker
        // and a file some earlier copy left there.
        ProgramFolder folder;
        folder.Add(core::InstallMarkerName, "");
        folder.Add("vevazu.ini", "[General]\nOutputDir=/left/behind\n");
        // Taken before the windows exist and compared again after closing, so that any file made
        // in or removed from the program folder shows up, temporary ones included.
        const QStringList before = QDir(folder.FilePath("")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        {
            RealWindows w(folder.Slashed());
            // The marker also stops the file in the program folder from being read: the start-up
            // folder appears, not /left/behind.
            QCOMPARE(w.folderText(), QString::fromStdString(platform::DefaultOutputFolder()));
            w.find<QLineEdit>("Edit1")->setText("/home/someone/Films");
            QVERIFY(w.main().close());
            QVERIFY(w.prompt.asked.empty());
        }
        QVERIFY(ReadAll(userFile()).contains("OutputDir=/home/someone/Films\n"));
        QCOMPARE(ReadAll(folder.FilePath("vevazu.ini")), QByteArray("[General]\nOutputDir=/left/behind\n"));
        QCOMPARE(QDir(folder.FilePath("")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
        RealWindows w(folder.Slashed());
        QCOMPARE(w.folderText(), QString("/home/someone/Films"));
    }

    void theProgramFoldersFileIsReadFirstAndTheUsersOnlyWhenItHasNone()
    {
        ProgramFolder folder;
        // QFile::open does not make missing folders, so the one for the user's file has to be made
        // first.
        QDir().mkpath(config_->filePath("Reelvane"));
        QFile user(userFile());
        QVERIFY(user.open(QIODevice::WriteOnly));
        user.write("[General]\nOutputDir=/from/user\n");
        user.close();
        {
            // These windows go away without close(), so they do not save.
            RealWindows w(folder.Slashed());
            QCOMPARE(w.folderText(), QString("/from/user"));
        }
        // Both files exist from here on, and the one in the program folder wins.
        folder.Add("vevazu.ini", "[General]\nOutputDir=/from/program\n");
        RealWindows w(folder.Slashed());
        QCOMPARE(w.folderText(), QString("/from/program"));
    }

    void aFailedWriteIsReportedAndLeavesTheOldFileWhole()
    {
        ProgramFolder folder;
        folder.Add("plain", "");
        const std::string installed = folder.FilePath("plain").toStdString() + "/";
        // The user's folder is taken by a folder of the file's name, holding the user's own file.
        QDir().mkpath(config_->filePath("Reelvane/vevazu.ini"));
        QFile precious(config_->filePath("Reelvane/vevazu.ini/precious"));
        QVERIFY(precious.open(QIODevice::WriteOnly));
        precious.write("old");
        precious.close();

        RealWindows w(installed);
        QVERIFY(w.main().close());
        // Both places refuse the file, but the user gets one message, and it names the user's
        // file.
        QCOMPARE(w.prompt.asked.size(), std::size_t(1));
        const fakes::AskedPrompt& box = w.prompt.asked[0];
        QVERIFY2(QString::fromStdString(box.text).contains(userFile()), box.text.c_str());
        QCOMPARE(box.caption, std::string("Information"));
        QCOMPARE(box.buttons, core::PromptButtons::Ok);
        QCOMPARE(ReadAll(config_->filePath("Reelvane/vevazu.ini/precious")), QByteArray("old"));
        // No temporary file is left beside it; the job list lives there too.
        QCOMPARE(QDir(config_->filePath("Reelvane")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList({"vevazu.ini", "vevazu.joblist", "vevazu.joblist.lock"}));
    }

    void aConfigurationFolderThatCannotBeMadeIsReported()
    {
        ProgramFolder folder;
        folder.Add("plain", "");
        // Replaces the folder set by init() for this test alone. It is a plain file, so the
        // Reelvane folder cannot be made inside it, and the program folder below runs through the
        // same file.
        UseUserSettingsFolder(folder.FilePath("plain"));
        RealWindows w(folder.FilePath("plain").toStdString() + "/");
        QVERIFY(w.main().close());
        QCOMPARE(w.prompt.asked.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(w.prompt.asked[0].text).startsWith("The settings could not be saved"),
                 w.prompt.asked[0].text.c_str());
    }
};

QTEST_MAIN(TestSettings)
#include "settings_test.moc"
