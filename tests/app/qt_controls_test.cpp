// The control adapters that the program's rules see instead of the widgets.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <QLineEdit>
#include <filesystem>
#include <fstream>

#include "app/path_text.h"
#include "app/qt_controls.h"
#include "intake/file_intake.h"
#include "window_test_support.h"

// Tests the adapters on bare Qt widgets, without the main window: the file filter, paths from
// dialogs, addresses and the folder field, the list selector and the message box. The path tests
// turn on one difference: the program holds a path as bytes, while Qt shows it as text, in which
// bytes that are not UTF-8 are lost. Each test makes its own widgets and files, so their order
// does not matter.
class TestQtControls : public QObject {
    Q_OBJECT

private slots:
    void openDialogFilterKeepsEveryEntryInTheToolkitsForm()
    {
        // Labels and patterns alternate between the bars. The semicolons within a pattern become
        // spaces, entries are joined by ";;", and the closing bar adds no empty entry.
        QCOMPARE(app::ToolkitFileFilter("All Supported Files (*.rm;*.rmvb;*.ram)|*.rm;*.rmvb;*.ram|"),
                 QString("All Supported Files (*.rm;*.rmvb;*.ram) (*.rm *.rmvb *.ram)"));
        QCOMPARE(app::ToolkitFileFilter("Real (*.rm)|*.rm|All Files|*.*|"),
                 QString("Real (*.rm) (*.rm);;All Files (*.*)"));
    }

    void openDialogShowsEachEntryOnceAndPicksAnyName()
    {
        if (!fakes::NamesMayHoldQuotes()) QSKIP("this system's file names cannot hold a double quote");
        QTemporaryDir folder;
        const QString quoted = folder.filePath("say \"hi\".rm");
        for (const QString& path : {quoted, folder.filePath("tone.RA"), folder.filePath("notes.txt")}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFileDialog dialog(nullptr, QString(), folder.path(), app::ToolkitFileFilter(intake::OpenDialogFilter()));
        // The widgets are looked up by the object names of Qt's own dialog, which a native dialog
        // does not have.
        dialog.setOptions(app::OpenDialogOptions | QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        QVERIFY(types);
        QStringList shown;
        for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
        QCOMPARE(shown,
                 QStringList({"All Supported Files (*.rm;*.rmvb;*.ram)", "RealAudio (*.ra)", "All media files",
                              "All files (*)"}));

        // A click on a name with a double quote picks that file, as a click on any other does.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* view = dialog.findChild<QListView*>("listView");
        auto* model = qobject_cast<QFileSystemModel*>(view->model());
        QVERIFY(model);
        // The model reads the folder in the background, so the row turns up some time after the
        // dialog does, and a click needs its place on screen.
        QTRY_VERIFY(model->index(quoted).isValid() && view->visualRect(model->index(quoted)).isValid());
        const QModelIndex file = model->index(quoted);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(file).center());
        QTRY_COMPARE(dialog.selectedFiles(), QStringList{quoted});
        QPushButton* open = dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open);
        QVERIFY(open->isEnabled());
        open->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Checked again after accepting, since the name passes through the dialog's name field,
        // where double quotes also mark off several chosen names.
        QCOMPARE(dialog.selectedFiles(), QStringList{quoted});
    }

    // "café" in Latin-1, as old collections hold it. The desktop's dialog gives the bytes in its
    // address; a dialog that gives text has lost the byte 0xE9, and the path is found again on disk.
    void aChosenNameThatIsNotUtf8IsFoundByItsBytes()
    {
#ifdef _WIN32
        QSKIP("Windows names files in UTF-16: every name has its UTF-8 form");
#endif
        QTemporaryDir folder;
        const std::string base = folder.path().toStdString();
        // The folder's name holds such bytes as well as the file's, so the search has to match the
        // path part by part.
        const std::string latin1 = base + "/caf\xe9 \xc0/caf\xe9.rm";
        std::filesystem::create_directory(base + "/caf\xe9 \xc0");
        std::ofstream(latin1) << "x";
        const QString shown = app::ShownPath(latin1);
        // Each byte that is not UTF-8 shows as one U+FFFD, three in all here.
        QCOMPARE(shown, folder.path() + "/caf\ufffd \ufffd/caf\ufffd.rm");
        QCOMPARE(app::PathOfChosenName(shown), latin1);
        QCOMPARE(app::PathOfChosenUrl(QUrl::fromLocalFile(shown)), std::optional<std::string>(latin1));
        // Percent-encodes the raw bytes, 0xE9 as %E9, and leaves the slashes alone, so this
        // address loses nothing.
        const QUrl exact = QUrl::fromEncoded("file://" + QByteArray::fromStdString(latin1).toPercentEncoding("/"));
        QCOMPARE(app::PathOfChosenUrl(exact), std::optional<std::string>(latin1));
        // Without a replacement character the text is simply turned into UTF-8; this file does not
        // even exist.
        QCOMPARE(app::PathOfChosenName(QString("/plain/caf\u00e9.rm")), std::string("/plain/caf\xc3\xa9.rm"));

        // A second name of the same readable form: which one was meant cannot be told, so the path
        // stays as given and names neither.
        std::ofstream(base + "/caf\xe9 \xc0/caf\xe8.rm") << "x";
        // The folder still has a single match and gets its bytes back. The file's part keeps the
        // replacement character, whose UTF-8 form is EF BF BD.
        QCOMPARE(app::PathOfChosenName(shown), base + "/caf\xe9 \xc0/caf\xef\xbf\xbd.rm");
        // The address of the desktop's dialog still names the one file.
        QCOMPARE(app::PathOfChosenUrl(exact), std::optional<std::string>(latin1));
    }

    void theOutputFolderKeepsItsBytesUntilTheUserChangesIt()
    {
        QLineEdit edit;
        app::PathLineEdit field(&edit);
        field.SetText("/out/caf\xe9");
        QCOMPARE(edit.text(), QString("/out/caf") + QChar(QChar::ReplacementCharacter));
        // A new adapter over the same widget still gives the bytes, so they are kept with the line
        // edit and not in the adapter that set them.
        QCOMPARE(app::PathLineEdit(&edit).Text(), std::string("/out/caf\xe9"));
        // Goes past the adapter, as typing would. The kept bytes no longer belong to the text, so
        // the text's own UTF-8 counts.
        edit.setText("/out/caf\u00e9");
        QCOMPARE(field.Text(), std::string("/out/caf\xc3\xa9"));
    }

    void aDroppedAddressGivesItsBytes()
    {
        QCOMPARE(app::PathOfUrl(QUrl::fromEncoded("file:///in/caf%E9%20x.rm")),
                 std::optional<std::string>("/in/caf\xe9 x.rm"));
        QCOMPARE(app::PathOfUrl(QUrl::fromLocalFile("/in/caf\u00e9.rm")),
                 std::optional<std::string>("/in/caf\xc3\xa9.rm"));
        // An address that is not a local file gives no path at all, rather than an empty one.
        QCOMPARE(app::PathOfUrl(QUrl("https://example.org/a.rm")), std::optional<std::string>());
        // This system's own root ("C:/" on Windows, whose address is "file:///C:/...").
        const QString rooted = QDir::rootPath() + "in/a b.rm";
        QCOMPARE(app::PathOfUrl(QUrl::fromLocalFile(rooted)), std::optional<std::string>(rooted.toStdString()));
        QCOMPARE(app::PathOfChosenUrl(QUrl::fromLocalFile(rooted)), std::optional<std::string>(rooted.toStdString()));
        // And back, for the desktop to open a folder of such a name.
        QCOMPARE(app::PathOfUrl(app::UrlOfPath("/out/caf\xe9 x")), std::optional<std::string>("/out/caf\xe9 x"));
    }

    void selectorIndexOutsideTheListSelectsNothing()
    {
        QComboBox combo;
        app::ComboSelector selector(&combo);
        for (const char* item : {"44100 Hz", "48000 Hz"}) selector.Add(item);
        selector.SetItemIndex(1);
        QCOMPARE(selector.Text(), std::string("48000 Hz"));
        for (int index : {2, 5, -1}) {
            // Selects a real item again before each bad index. Otherwise the second and third
            // rounds would start from -1 and prove nothing. With two items, 2 is the first index
            // past the end.
            selector.SetItemIndex(1);
            selector.SetItemIndex(index);
            QCOMPARE(selector.ItemIndex(), -1);
            QCOMPARE(selector.Text(), std::string());
        }
        selector.SetDropDownCount(27);
        QCOMPARE(combo.maxVisibleItems(), 27);
    }

    void selectingFromCodeIsNotAUserChange()
    {
        QComboBox combo;
        app::ComboSelector selector(&combo);
        int userChanges = 0;
        // Qt emits activated for a choice made by the user and not for one made in code, unlike
        // currentIndexChanged.
        connect(&combo, &QComboBox::activated, [&] { ++userChanges; });
        selector.Add("a");
        selector.Add("b");
        selector.SetItemIndex(1);
        selector.Clear();
        QCOMPARE(userChanges, 0);
    }

    void messageBoxReportsTheButtonPressed()
    {
        app::MessageBoxPrompt prompt(nullptr);
        QString shownText;
        // Set up before Ask, which does not return until the box is closed.
        testing_support::AnswerNextMessageBox([&](QMessageBox* box) {
            shownText = box->text();
            box->button(QMessageBox::No)->click();
        });
        const core::PromptAnswer answer =
            prompt.Ask("first line\n\rsecond line", "Question", core::PromptButtons::YesNo, core::PromptIcon::Question);
        QCOMPARE(answer, core::PromptAnswer::No);
        // The program's line break "\n\r" reaches the box as a single "\n".
        QCOMPARE(shownText, QString("first line\nsecond line"));
    }
};

QTEST_MAIN(TestQtControls)
#include "qt_controls_test.moc"
