// The Presets menu through the real windows: saving, the items, applying, what is refused and
// deleting, over a configuration folder of each test's own.
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QTest>

#include "app/presets_menu.h"
#include "app/settings_panel.h"
#include "core/job_table.h"
#include "window_test_support.h"

using namespace testing_support;

namespace {

// Drives the Presets menu as a user would: PresetWindows opens the main window with a fake prompt,
// a timer answers the modal name dialog, and the menu's actions are triggered. Results are read
// from the file names and bytes in the presets folder, from the menu's items, and from a text
// snapshot of the settings widgets taken before and after. The settings folder is redirected in
// init, before a test builds its windows, so presets of one test do not show up in the next.
constexpr const char* Mp3 = "MP3 - Mpeg Layer3 Audio (*.mp3)";

// Object names of the lists that shown() looks up. A list left out here could change without any
// snapshot comparison noticing.
const char* const SettingWidgets[] = {"ComboOutputFormat", "ComboVideoCodec",     "ComboVideoSize",
                                      "ComboVideoBitrate", "ComboVideoFramerate", "ComboAspectRatio",
                                      "ComboLetterBox",    "ComboAudioCodec",     "ComboAudioBitrate",
                                      "ComboSamplingRate", "ComboAudioChannel"};

// Answers the next name or choice dialog with the text, or cancels it when there is none.
void AnswerNextInputDialog(const std::optional<QString>& answer)
{
    // On the heap because it has to outlive this call: the caller arms it, then triggers the
    // action, and the timer fires inside the dialog's own event loop. For the same reason the
    // lambda holds copies of the pointer and the answer.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        // Until the dialog is up the cast gives null and the next tick tries again. There is no
        // time limit, so arm it just before an action that opens such a dialog; otherwise it stays
        // waiting and answers a later one.
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the dialog closes, so that no further tick comes while the action
            // carries on, and deleted later because this code runs from the timer's own signal.
            poll->stop();
            poll->deleteLater();
            if (!answer) return dialog->reject();
            // In a dialog that offers a list, this picks the entry of that text; in a name dialog
            // it fills the line. One helper therefore serves both saving and deleting.
            dialog->setTextValue(*answer);
            dialog->accept();
        }
    });
    poll->start(10);
}

// One test's windows and the prompt they ask, with short ways to the widgets. Questions are
// answered Yes unless a test sets something else.
struct PresetWindows {
    explicit PresetWindows(const ProgramFolder& folder) : windows(folder)
    {
        main().SetPrompt(&prompt);
        main().show();
    }
    CountingForm1& main() { return windows.main(); }
    QComboBox* combo(const char* name) { return windows.find<QComboBox>(name); }
    QMenu* menu() { return main().Presets().Menu(); }

    void SaveAs(const QString& name)
    {
        // Must come before the trigger, which does not return until the dialog has been answered.
        // After SaveAs the file and any questions can be checked at once.
        AnswerNextInputDialog(name);
        windows.find<QAction>("SaveSettingsAs1")->trigger();
    }
    // The items between "Save Settings As…" and "Delete Preset…", as the menu shows them on opening.
    QList<QAction*> items()
    {
        // Stands in for opening the menu, so the items match the folder at this moment. A file
        // written there by hand, as Damaged.ini is below, becomes an item too.
        emit menu()->aboutToShow();
        QList<QAction*> found;
        // Preset items are told apart by their empty object name, since the fixed commands carry
        // one, such as DeletePreset1. An item given an object name would drop out of this list.
        for (QAction* action : menu()->actions())
            if (!action->isSeparator() && action->objectName().isEmpty()) found << action;
        return found;
    }
    // Compares the raw action text, in which an ampersand is doubled: the preset "Car & Radio" is
    // found as "Car && Radio". Gives null when there is no such item.
    QAction* item(const QString& text)
    {
        for (QAction* action : items())
            if (action->text() == text) return action;
        return nullptr;
    }
    // Every setting as its widget shows it.
    QStringList shown()
    {
        QStringList texts;
        for (const char* name : SettingWidgets) {
            QComboBox* list = combo(name);
            // Gives for example "ComboAudioChannel=Mono 1", where the last digit tells whether the
            // list is enabled, so a list wrongly left on or off also makes two snapshots differ.
            texts << QString("%1=%2 %3").arg(name, list->currentText()).arg(list->isEnabled());
        }
        // The settings that are not lists, among them the output folder, the volume and the
        // keep-folders box, which sits on another form.
        texts << windows.find<QLineEdit>("Edit1")->text()
              << QString::number(windows.find<QSlider>("TrackBar1")->value()) << windows.find<QLabel>("Label14")->text()
              << QString("keep folders %1").arg(windows.all.Form4->CheckBoxKeepFolders()->isChecked());
        return texts;
    }

    // Declared before the windows, so it is destroyed after them: the main window holds a pointer
    // to it.
    fakes::FakePrompt prompt{core::PromptAnswer::Yes};
    Windows windows;
};

}  // namespace

class TestPresets : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> config_;
    QString presetsFolder() const { return config_->filePath("Reelvane/presets"); }
    // Hidden files are listed too, so a leftover whose name starts with a dot would fail the
    // comparisons. The names come sorted, which lets the tests compare whole lists.
    QStringList presetFiles() const { return QDir(presetsFolder()).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void init()
    {
        // Replacing the pointer also removes the folder of the test before.
        config_ = std::make_unique<QTemporaryDir>();
        UseUserSettingsFolder(config_->path());
    }

    void aSavedPresetIsAnItemThatBringsEverySettingBack()
    {
        ProgramFolder folder;
        PresetWindows w(folder);
        // A row in the job list, because applying a preset must also reach the rows: its output
        // cell is followed from AVI to MP3 below.
        w.main().JobList().Append("/clips/a.rm", {"320 x 240", "25", "00:00:02", "AVI", "", ""});
        QVERIFY(w.items().isEmpty());
        QVERIFY(!w.windows.find<QAction>("DeletePreset1")->isEnabled());
        // After Options and before Help in the menu bar.
        const QList<QAction*> bar = w.main().menuBar()->actions();
        QCOMPARE(bar.indexOf(w.menu()->menuAction()) + 1, bar.indexOf(w.windows.find<QMenu>("Help1")->menuAction()));

        // The format is chosen first, as it decides which choices the other lists offer.
        w.main().Settings().ChooseOutputFormat(Mp3);
        w.combo("ComboAudioBitrate")->setCurrentText("320 Kbps");
        w.combo("ComboAudioChannel")->setCurrentText("Mono");
        w.combo("ComboLetterBox")->setCurrentText("None");
        w.windows.find<QSlider>("TrackBar1")->setValue(8);
        w.windows.find<QLineEdit>("Edit1")->setText("/media/Car Music");
        // A click rather than setChecked, so that the box reports it as a user's change.
        w.windows.all.Form4->CheckBoxKeepFolders()->click();
        const QStringList saved = w.shown();
        w.SaveAs("Car & Radio");
        QCOMPARE(presetFiles(), QStringList{"Car & Radio.ini"});
        QCOMPARE(w.items().size(), 1);
        QAction* item = w.item("Car && Radio");  // "&" shown as itself, not as a key
        QVERIFY(item);

        w.main().Settings().ChooseOutputFormat("AVI - Audio Video Interleave (*.avi)");
        w.windows.find<QLineEdit>("Edit1")->setText("/elsewhere");
        w.windows.all.Form4->CheckBoxKeepFolders()->click();
        // Shows that the settings have really moved away from the saved ones. Without these checks
        // the comparison after the trigger could pass with a preset that does nothing.
        QVERIFY(!w.main().Settings().Sheet().keepFolders);
        QVERIFY(w.shown() != saved);
        // The column is one further than in the row's cells, because the table shows the source
        // file first.
        QCOMPARE(ShownCell(&w.main().ListView1(), 0, core::OutputColumn + 1), QString("AVI"));
        item->trigger();
        QCOMPARE(w.shown(), saved);
        // The sheet is checked besides the widgets: a value could be shown correctly and still not
        // be the one the program converts with.
        QCOMPARE(w.main().Settings().Sheet().outputFolder, std::string("/media/Car Music"));
        QCOMPARE(w.main().Settings().Sheet().volumePosition, 8);
        QVERIFY(w.main().Settings().Sheet().keepFolders);
        QCOMPARE(ShownCell(&w.main().ListView1(), 0, core::OutputColumn + 1), QString("MP3"));
        // Neither saving under a new name nor applying asks anything.
        QVERIFY(w.prompt.asked.empty());

        // While a batch has the settings switched off, no preset can change them.
        w.main().LockControls();
        QVERIFY(!w.item("Car && Radio")->isEnabled());
        w.main().UnlockControls();
        QVERIFY(w.item("Car && Radio")->isEnabled());
    }

    void savingOverANameAsksFirstAndCapitalsNameTheSamePreset()
    {
        ProgramFolder folder;
        PresetWindows w(folder);
        w.SaveAs("Music");
        const QString file = presetsFolder() + "/Music.ini";
        // Read in a lambda so that the file is closed again before the next saving.
        const QByteArray first = [&] {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // Makes the settings differ from the saved ones; otherwise a file replaced in spite of the
        // No would hold the same bytes and go unnoticed.
        w.main().Settings().ChooseOutputFormat(Mp3);

        const std::string question =
            "A preset named \"Music\" exists already.\n\rReplace it with the settings as they are now?";
        // Answers this exact text, while any other question gets the default Yes. The text has
        // "Music" although "MUSIC" is typed: the question uses the spelling of the preset that
        // exists.
        w.prompt.answers[question] = core::PromptAnswer::No;
        w.SaveAs("MUSIC");
        QCOMPARE(w.prompt.Texts(), std::vector<std::string>{question});
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), first);
        kept.close();

        w.prompt.answers[question] = core::PromptAnswer::Yes;
        w.SaveAs("music");
        // Replacing keeps the first spelling, so "music" adds no second file, even where file
        // names tell capitals apart.
        QCOMPARE(presetFiles(), QStringList{"Music.ini"});
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().contains(Mp3));
        QCOMPARE(w.items().size(), 1);
        QCOMPARE(w.items()[0]->text(), QString("Music"));
    }

    void namesThatCannotBeFileNamesStayInsideTheFolderOrAreRefused()
    {
        ProgramFolder folder;
        PresetWindows w(folder);
        // From Reelvane/presets this path would climb to the configuration folder itself, which is
        // why that folder's entries are listed below.
        w.SaveAs("../../escape");
        w.SaveAs("CON");
        // The leading dot becomes %2E and slashes become %2F, so no separator is left to climb
        // with. CON is a device name on Windows, and writing its C as %43 makes it an ordinary
        // file name.
        QCOMPARE(presetFiles(), QStringList({"%2E.%2F..%2Fescape.ini", "%43ON.ini"}));
        QCOMPARE(QDir(config_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"Reelvane"});
        QStringList texts;
        for (QAction* item : w.items()) texts << item->text();
        // The menu turns the file names back into the names as typed.
        QCOMPARE(texts, QStringList({"../../escape", "CON"}));

        w.SaveAs("   ");
        QCOMPARE(w.prompt.Texts(), std::vector<std::string>{"\"   \" cannot be the name of a preset: it is empty."});
        QCOMPARE(presetFiles().size(), 2);

        // Cancelled: nothing asked, nothing written.
        AnswerNextInputDialog(std::nullopt);
        w.windows.find<QAction>("SaveSettingsAs1")->trigger();
        // Still the one message about the blank name.
        QCOMPARE(w.prompt.asked.size(), std::size_t(1));
        QCOMPARE(presetFiles().size(), 2);
    }

    void aDamagedPresetIsRefusedAndChangesNothing()
    {
        ProgramFolder folder;
        PresetWindows w(folder);
        w.main().Settings().ChooseOutputFormat(Mp3);
        w.windows.all.Form4->CheckBoxKeepFolders()->click();
        w.SaveAs("Good");
        QFile good(presetsFolder() + "/Good.ini");
        QVERIFY(good.open(QIODevice::ReadOnly));
        const QByteArray text = good.readAll();
        // A choice MP3 does not have, after lines that are fine: nothing of it may be applied.
        QFile damaged(presetsFolder() + "/Damaged.ini");
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // Damages one value and leaves the rest of the text as saved.
        const QByteArray changed = QByteArray(text).replace("SamplingRate=\"48000 Hz\"", "SamplingRate=\"48001 Hz\"");
        // Guards the test itself: had the replaced text not been found, the "damaged" file would
        // be a good one.
        QVERIFY(changed != text);
        damaged.write(changed);
        damaged.close();

        // Format, volume and keep-folders now all differ from what the damaged file holds, so
        // applying even a part of it would show.
        w.main().Settings().ChooseOutputFormat("AVI - Audio Video Interleave (*.avi)");
        w.windows.find<QSlider>("TrackBar1")->setValue(2);
        w.windows.all.Form4->CheckBoxKeepFolders()->click();
        const QStringList before = w.shown();
        const std::string sheetFolder = w.main().Settings().Sheet().outputFolder;
        QVERIFY(w.item("Damaged"));
        w.item("Damaged")->trigger();
        // The name comes from the file name: the content is a copy of the preset saved as Good.
        QCOMPARE(w.prompt.Texts(),
                 std::vector<std::string>{"The preset \"Damaged\" cannot be applied: its SamplingRate \"48001 Hz\" is "
                                          "not a choice of \"MP3 - Mpeg Layer3 Audio (*.mp3)\".\n\rThe settings are "
                                          "left as they are."});
        QCOMPARE(w.shown(), before);
        QCOMPARE(w.main().Settings().Sheet().outputFolder, sheetFolder);
        QCOMPARE(w.main().Settings().Sheet().volumePosition, 2);
        QVERIFY(!w.main().Settings().Sheet().keepFolders);
    }

    void deletingAsksWhichAndWhetherFirst()
    {
        ProgramFolder folder;
        PresetWindows w(folder);
        w.SaveAs("A");
        w.SaveAs("B");
        QAction* remove = w.windows.find<QAction>("DeletePreset1");
        QVERIFY(remove->isEnabled());

        // Sets the default answer, so the No applies to whatever is asked; the chosen name is
        // still accepted in the dialog.
        w.prompt.answer = core::PromptAnswer::No;
        AnswerNextInputDialog(QString("B"));
        remove->trigger();
        QCOMPARE(w.prompt.Texts(), std::vector<std::string>{"Delete the preset \"B\"?"});
        QCOMPARE(presetFiles(), QStringList({"A.ini", "B.ini"}));

        w.prompt.answer = core::PromptAnswer::Yes;
        AnswerNextInputDialog(QString("B"));
        w.windows.find<QAction>("DeletePreset1")->trigger();
        QCOMPARE(presetFiles(), QStringList{"A.ini"});
        QCOMPARE(w.items().size(), 1);
        QCOMPARE(w.items()[0]->text(), QString("A"));
    }
};

QTEST_MAIN(TestPresets)
#include "presets_test.moc"
