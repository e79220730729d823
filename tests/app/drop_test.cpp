// Files and folders dropped on the job list, and files named on the command line, with the real
// media information component and a copy of the encoder of its own for the probe.
#include <QAccessible>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "core/run_state.h"
#include "intake/file_intake.h"
#include "app/analyzing_splash.h"
#include "window_test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// FIXTURES is a macro set by the build and must be a string literal. The path is used without a
// closing slash, so each use adds its own "/".
const QString Fixtures = QStringLiteral(FIXTURES);

}  // namespace

// Each test gets a new program folder and window from init(), while media_ is filled once and
// shared. A test that needs other files therefore makes a sub-folder of its own ("large", "drop")
// and leaves "album" as the ordering test expects it. Drops are sent as events to the list,
// waitForTheAnalysis() lets the adding finish, and the checks then read the rows as shown.
class TestDrop : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> folder_;
    // Built on *folder_, so cleanup() destroys the windows first and the folder after them.
    std::unique_ptr<Windows> w_;
    // Not emptied between tests. The missing encoder test expects exactly one question in total,
    // so the tests before it must leave none, and the large drop compares with a count taken at
    // its start.
    fakes::FakePrompt prompt_;
    QTemporaryDir media_;

    QTableView* list() { return w_->find<QTableView>("ListView1"); }
    // Column 0 of each row from top to bottom. It holds the full path, so comparing the list
    // checks the order and the folders as well as the names.
    QStringList captions()
    {
        QStringList texts;
        for (int row = 0; row < ShownRows(list()); ++row) texts << ShownCell(list(), row, 0);
        return texts;
    }
    QString media(const QString& name) { return media_.filePath(name); }
    // Makes the target's folder first. QFile::copy never overwrites, so every target name must be
    // new within media_. A failed QVERIFY marks the test as failed but returns only from this
    // helper.
    void copyFixture(const char* fixture, const QString& as)
    {
        QDir().mkpath(QFileInfo(as).path());
        QVERIFY(QFile::copy(Fixtures + "/" + fixture, as));
    }

    // A real drop of the paths on the job list, as the file manager makes it.
    bool drop(const QStringList& paths)
    {
        // The events hold only a pointer to this object. sendEvent returns after delivery, so a
        // local object lives long enough for both events.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        QWidget* target = list()->viewport();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A list that refuses the enter event would never be sent the drop, so the sequence ends
        // here as it does with a real drag.
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        // True means that the drop was taken, not that a row was added: an empty folder and a drop
        // during a batch also give true and are then answered in the status bar or by a prompt.
        return dropped.isAccepted();
    }

    void waitForTheAnalysis()
    {
        // Both conditions are needed, as the splash can be held separately from the running
        // analysis. They are also true when no analysis has begun yet.
        QTRY_VERIFY_WITH_TIMEOUT(!w_->main().Intake().AnalysisRunning() && !w_->main().Intake().AnalysisSplashHeld(),
                                 60000);
        QTest::qWait(50);
    }

private slots:
    void initTestCase()
    {
        // sub/ and its own sub-folder come before the folder's own files, names in the file manager's
        // order (2 before 10); other files in the folder stay out.
        copyFixture("rv10_320x240.rm", media("album/track10.RM"));
        // track2 is copied after track10, so the expected order cannot come from the order of
        // creation. The capital .RM above checks that the ending is matched in any case.
        copyFixture("rv10_320x240.rm", media("album/track2.rm"));
        copyFixture("audio_ac3.ra", media("album/sub/song.ra"));
        copyFixture("rv20_640x360.rm", media("album/sub/deeper/clip.rmvb"));
        // Left out when the folder is dropped, although the same fixture gets a row as single.mov
        // when it is dropped by name.
        copyFixture("clip.mov", media("album/clip.mov"));
        // The temporary stream is destroyed at the end of the statement, which writes and closes
        // the file.
        std::ofstream(media("album/notes.txt").toStdString()) << "notes";
        copyFixture("clip.mov", media("single.mov"));
        QDir().mkpath(media("empty"));
    }

    void init()
    {
        // make_unique cannot deduce a type from a bare braced list, so the initializer_list is
        // spelled out.
        folder_ = std::make_unique<ProgramFolder>(std::initializer_list<const char*>{"vtrans"});
        const std::string name = folder_->AddOwnCopy(VTRANS_PROGRAM, "vtrans-drop-");
        w_ = std::make_unique<Windows>(*folder_);
        // The copy has a name of its own, so the window must be told it before any file is probed.
        w_->main().State().encoderName = name;
        w_->main().SetPrompt(&prompt_);
        w_->main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w_->main()));
    }

    void cleanup()
    {
        w_.reset();
        folder_.reset();
    }

    // "album" is named first in the drop, so its four files come before single.mov. The recorded
    // folder is the dropped one even for clip.rmvb two levels further down, and it is empty for a
    // file dropped by itself.
    void droppedFolderAndFilesBecomeRowsInOrder()
    {
        QVERIFY(drop({media("album"), media("single.mov")}));
        waitForTheAnalysis();
        QCOMPARE(captions(),
                 (QStringList{media("album/sub/deeper/clip.rmvb"), media("album/sub/song.ra"), media("album/track2.rm"),
                              media("album/track10.RM"), media("single.mov")}));
        // The same analysis as "Add Files": the sizes of the component and the probe's findings.
        QCOMPARE(ShownCell(list(), 2, 1), QString("320 x 240"));
        QCOMPARE(ShownCell(list(), 1, 1), QString("0 x 0"));
        QVERIFY(prompt_.asked.empty());
        // Each job knows the folder it came through, for keeping the folder structure.
        for (int row = 0; row < 5; ++row)
            QCOMPARE(QString::fromStdString(w_->main().JobList().Record(row).throughFolder),
                     row < 4 ? media("album") : QString());
    }

    // Text without addresses is refused when the drag enters. A folder has an address and is
    // taken, and only the search inside it shows that there is nothing to add.
    void dropWithoutFilesIsNotTaken()
    {
        QMimeData text;
        text.setText("just words");
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list()->viewport(), &enter);
        QVERIFY(!enter.isAccepted());

        QVERIFY(drop({media("empty")}));
        QTRY_COMPARE(w_->main().statusBar()->currentMessage(),
                     QString("No RealMedia files were found in that folder."));
        QCOMPARE(ShownRows(list()), 0);
    }

    void dropDuringABatchIsRefusedAndSaysWhy()
    {
        auto batch = std::make_unique<RunningBatch>(*w_, *folder_);
        QVERIFY(batch->Running());
        QVERIFY(drop({media("single.mov")}));
        QTRY_COMPARE(w_->main().statusBar()->currentMessage(),
                     QString("Files cannot be added while a conversion runs."));
        // The message hides the panels ("Ready"): screen readers find it on the bar itself.
        QCOMPARE(QAccessible::queryAccessibleInterface(w_->main().statusBar())->text(QAccessible::Name),
                 QString("Files cannot be added while a conversion runs."));
        w_->main().statusBar()->clearMessage();
        QCOMPARE(QAccessible::queryAccessibleInterface(w_->main().statusBar())->text(QAccessible::Name), QString());
        // The batch has to end before the second half, or its own refusal would answer the next
        // drop.
        batch.reset();
        QCOMPARE(ShownRows(list()), 0);

        // And while files are analysed: what comes then adds nothing.
        bool refused = false;
        // An interval of zero fires on each pass of the event loop, so the lambda gets its turn
        // while the splash is up and the analysis still runs.
        QTimer whileAnalysing;
        connect(&whileAnalysing, &QTimer::timeout, this, [&] {
            auto* splash = w_->main().findChild<app::TFormAnalyzingSplash*>();
            // Acts only while the splash is visible, and stops once the refusal has been seen.
            // Until the message matches, the next pass tries again.
            if (refused || !splash || !splash->isVisible()) return;
            w_->main().AddGivenPaths({media("single.mov").toStdString()});
            refused = w_->main().statusBar()->currentMessage() ==
                QString("Files cannot be added while files are being analysed.");
        });
        whileAnalysing.start(0);
        QVERIFY(drop({media("single.mov")}));
        waitForTheAnalysis();
        QVERIFY(refused);
        // One row and not two: the row is from the drop, and the path given during the analysis
        // added nothing.
        QCOMPARE(captions(), QStringList{media("single.mov")});
    }

    // Only the file named vtrans is removed, and encoderName still names the separate copy. The
    // drop itself is accepted, and the missing file then leads to one question and no row.
    void missingEncoderStopsADropAsItStopsAddFiles()
    {
        QFile::remove(folder_->FilePath("vtrans"));
        QVERIFY(drop({media("single.mov")}));
        QTRY_COMPARE(prompt_.asked.size(), size_t(1));
        QCOMPARE(ShownRows(list()), 0);
    }

    // A large drop with damaged, empty, misnamed and unreadable files, and one deleted once the
    // adding has begun: every file gets the row its kind gets alone, the count runs to the end, and
    // the window handles its events throughout.
    void aLargeDropWithBadFilesAddsEveryFile()
    {
        const char* kinds[] = {"rv10_320x240.rm", "audio_ac3.ra",  "corrupt.rm",
                               "truncated.rm",    "zero_bytes.rm", "text_named.rm"};
        const int count = 60;
        QStringList names;
        for (int i = 1; i <= count; ++i) {
            // Every kind is named .rm, the .ra fixture included, so the content alone tells them
            // apart. file2 sorts before file10, so names is already in the order the list will
            // show.
            const QString name = media(QString("large/file%1.rm").arg(i));
            // Six kinds repeat over 60 files: file1 and file7 are both rv10_320x240.rm, and file60
            // gets index 59 % 6 = 5, text_named.rm.
            copyFixture(kinds[static_cast<std::size_t>(i - 1) % std::size(kinds)], name);
            names << name;
        }
        const QString vanished = names.back();
        // Makes file59 unreadable, but only where permissions bind the user running the test.
        if (fakes::PermissionsLockThisUserOut())
            QFile::setPermissions(names[names.size() - 2], QFileDevice::Permissions());

        const std::size_t askedBefore = prompt_.asked.size();
        QStringList counts;
        int eventsHandled = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            ++eventsHandled;
            const auto* label = w_->main().findChild<QLabel*>("LabelCount");
            // Records a text only when it differs from the last one, so counts holds the sequence
            // of messages and not one entry for each timer pass.
            if (!label || (!counts.isEmpty() && counts.back() == label->text())) return;
            counts << label->text();
            // The total in the message shows that the folder has been listed, so file60 is already
            // among the files to add when it disappears.
            if (label->text() == QString("Adding file 1 of %1").arg(count)) QFile::remove(vanished);
        });
        watch.start(0);
        QVERIFY(drop({media("large")}));
        waitForTheAnalysis();
        watch.stop();

        QCOMPARE(captions(), names);
        QVERIFY(!QFile::exists(vanished));
        QCOMPARE(ShownCell(list(), count - 1, 1), QString("Unknown"));
        // Steps from one group of six to the next: rows 0, 6 and so on to 54. Offset 1 is the
        // audio file, offset 5 the text file, and 54 + 5 = 59 is the deleted one.
        for (int row = 0; row < count; row += int(std::size(kinds))) {
            QCOMPARE(ShownCell(list(), row, 1), QString("320 x 240"));
            QCOMPARE(ShownCell(list(), row + 1, 1), QString("0 x 0"));
            QCOMPARE(ShownCell(list(), row + 5, 1), QString("Unknown"));
        }
        QVERIFY(counts.contains(QString("Adding file 1 of %1").arg(count)));
        // arg() replaces both %1 markers, which gives "Adding file 60 of 60".
        QCOMPARE(counts.back(), QString("Adding file %1 of %1").arg(count));
        QVERIFY(eventsHandled > count);
        QCOMPARE(prompt_.asked.size(), askedBefore);
    }

    // A file manager drops a name that is not UTF-8 ("café" in Latin-1) as %E9 in its address.
    void aDroppedNameThatIsNotUtf8KeepsItsBytes()
    {
        // The hex escape ends at the dot, as a dot is no hex digit. The path stays a std::string
        // because a QString could not carry the lone byte E9.
        const std::string source = media("drop").toStdString() + "/caf\xe9.rm";
        QDir().mkpath(media("drop"));
        fs::copy_file(Fixtures.toStdString() + "/rv10_320x240.rm", source);
        QMimeData data;
        // The address list is written by hand, since drop() goes through QString and would lose
        // the byte. Slashes are kept and E9 becomes %E9.
        data.setData("text/uri-list", "file://" + QByteArray::fromStdString(source).toPercentEncoding("/") + "\r\n");
        QWidget* target = list()->viewport();
        QDragEnterEvent enter(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(target->rect().center()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        waitForTheAnalysis();
        QCOMPARE(ShownRows(list()), 1);
        // The job keeps the real bytes for opening the file, while the shown caption has a
        // replacement character in their place.
        QCOMPARE(w_->main().JobList().Source(0), source);
        QCOMPARE(ShownCell(list(), 0, 0), media("drop") + "/caf" + QChar(QChar::ReplacementCharacter) + ".rm");
        // The component read the file under its bytes.
        QCOMPARE(ShownCell(list(), 0, 1), QString("320 x 240"));
    }

    void commandLineFilesAreAddedOnceTheWindowShows()
    {
        const QString before = QDir::currentPath();
        QDir::setCurrent(media("album"));
        w_->main().AddFilesWhenShown({"track2.rm", media("single.mov").toStdString()});
        // The folder is changed back before the files are waited for, so the relative "track2.rm"
        // must be resolved against the folder that was current at the call.
        QDir::setCurrent(before);
        waitForTheAnalysis();
        // The wait above also passes if the adding has not begun, so the rows are polled for.
        QTRY_COMPARE(captions(), (QStringList{media("album/track2.rm"), media("single.mov")}));
    }
};

QTEST_MAIN(TestDrop)
#include "drop_test.moc"
