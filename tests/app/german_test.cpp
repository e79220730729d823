// The window in German: what the user reads is translated, while the words the program writes and
// reads back stay as they are, so a batch converts and ends with the same statuses.
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <unistd.h>

#include "app/options_window.h"
#include "app/qt_controls.h"
#include "app/translations.h"
#include "intake/file_intake.h"
#include "core/job_list.h"
#include "engine/conversion_engine.h"
#include "window_test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

// Sets up one German window in initTestCase() and uses it for all tests. Each status is looked at
// twice: the stored word, which must stay the program's own constant, and the cell as shown, which
// must be German. The batch test runs a good and a bad file to the end and checks both sides, the
// output files and the closing message.
class TestGerman : public QObject {
    Q_OBJECT

    ProgramFolder folder_;
    QTemporaryDir output_;
    std::unique_ptr<Windows> w_;
    fakes::FakePrompt prompt_;
    // Each text the progress column has shown, in order, including those replaced before the batch
    // ends.
    std::vector<QString> shownProgress_;

    QTableView* list() { return w_->find<QTableView>("ListView1"); }
    // The stored word from the job list, before any translation. shownProgress() reads the same
    // field from the visible cell.
    std::string progress(int row) { return w_->main().JobList().SubItem(row, core::ProgressColumn); }
    QString shownProgress(int row) { return ShownCell(list(), row, app::ColumnOfSubItem(core::ProgressColumn)); }

private slots:
    void initTestCase()
    {
        // Installed before the window is built, and with a fixed locale, so the result does not
        // depend on the language of the machine.
        app::InstallTranslations(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany));
        folder_.AddRequiredFiles();
        // The encoder to copy is named by the environment variable VTRANS, which must be set when
        // the test runs.
        const std::string name = folder_.AddOwnCopy(qEnvironmentVariable("VTRANS").toStdString(), "rvGerman");
        w_ = std::make_unique<Windows>(folder_);
        w_->main().State().encoderName = name;
        w_->main().SetPrompt(&prompt_);
        w_->find<QLineEdit>("Edit1")->setText(output_.path());
        connect(list()->model(), &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    const int column = app::ColumnOfSubItem(core::ProgressColumn);
                    // A change can span several columns and rows. It counts if the progress column
                    // lies within its range, and then each row in it is recorded.
                    if (from.column() > column || to.column() < column) return;
                    for (int row = from.row(); row <= to.row(); ++row)
                        shownProgress_.push_back(ShownCell(list(), row, column));
                });
    }

    void windowTextsAreGerman()
    {
        QCOMPARE(w_->find<QToolButton>("ConvertNowButton")->text(), QString("Umwandeln!"));
        QCOMPARE(list()->model()->headerData(app::ColumnOfSubItem(core::ProgressColumn), Qt::Horizontal).toString(),
                 QString("Stand"));
        QCOMPARE(w_->find<QAction>("Exit1")->text(), QString("Beenden"));
        QCOMPARE(w_->main().StatusPanelText(0), QString("Bereit"));
        QCOMPARE(w_->all.Form4->findChild<QGroupBox*>()->title(), QString(" Weitere Optionen "));
        QVERIFY(app::ToolkitFileFilter(intake::OpenDialogFilter())
                    .startsWith("Alle unterstützten Dateien (*.rm;*.rmvb;*.ram) ("));
        // Messages of the toolkit-free code are translated where they are shown.
        QCOMPARE(app::ShownText("All Conversion Jobs Done!"), QString("Alle Umwandlungen sind fertig!"));
        // A text without a translation, such as a path, must come back unchanged.
        QCOMPARE(app::ShownText("/a/path/made/at/run/time.rm"), QString("/a/path/made/at/run/time.rm"));
    }

    void batchEndsWithTheSameStatusesAndOutputs()
    {
        // One good file, and a text file named .rm that fails in both input modes.
        const QString notMedia = output_.filePath("notes.rm");
        // The source lies in the output folder too, so the later check for notes.avi looks right
        // beside it.
        QVERIFY(QFile::copy(Fixture("text_named.rm"), notMedia));
        w_->main().JobList().Append(Fixture("rv10_320x240.rm").toStdString(),
                                    {"320 x 240", "25", "00:00:02", "AVI", "", ""});
        w_->main().JobList().Append(notMedia.toStdString(), {"Unknown", "", "", "AVI", "", ""});
        // Sub-items are counted without the caption in column 0, so the shown column is one
        // higher.
        QCOMPARE(ShownCell(list(), 1, core::VideoSizeColumn + 1), QString("Unbekannt"));

        w_->find<QToolButton>("ConvertNowButton")->click();
        // Both must be over: the worker may have stopped while the window still counts the
        // conversion as running.
        QTRY_VERIFY_WITH_TIMEOUT(!w_->main().Conversion().WorkerRunning() && !w_->main().ConversionRunning(), 120000);

        QCOMPARE(progress(0), std::string(core::DoneStatus));
        QCOMPARE(shownProgress(0), QString("Fertig"));
        QCOMPARE(Probe(output_.filePath("rv10_320x240.avi")), QString("video audio"));

        QCOMPARE(progress(1), std::string(core::FailedStatus));
        QCOMPARE(shownProgress(1), QString("Fehlgeschlagen"));
        // The retry status is replaced by the final one, so only the recorded texts can show that
        // the second input mode was tried.
        QVERIFY(std::find(shownProgress_.begin(), shownProgress_.end(), "Neuer Versuch") != shownProgress_.end());
        QVERIFY(!QFile::exists(output_.filePath("notes.avi")));

        QCOMPARE(prompt_.asked.size(), size_t(1));
        // The prompt receives the untranslated text, and translation happens only where a message
        // is shown.
        QCOMPARE(prompt_.asked[0].text, std::string("All Conversion Jobs Done!"));
    }

    // Members are destroyed in reverse order, so prompt_ and shownProgress_ would go before w_.
    // The window uses both, so it is destroyed here first.
    void cleanupTestCase() { w_.reset(); }
};

QTEST_MAIN(TestGerman)
#include "german_test.moc"
