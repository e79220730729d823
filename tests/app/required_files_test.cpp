// The encoder check against the window's program folder.
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "core/job_list.h"
#include "window_test_support.h"

using namespace testing_support;

// Runs CheckRequiredFiles on program folders with and without the encoder. It returns true when
// the encoder is missing, after telling the user once, and false without a word when it is there;
// either way the locked controls are released. Two tests read the message from a fake prompt, and
// the last one lets the real message box appear.
class TestRequiredFiles : public QObject {
    Q_OBJECT

private slots:
    void missingEncoderIsReportedOnceAndTheWindowStaysUsable()
    {
        ProgramFolder folder({"reg.bat", "vtrans.exe"});  // names that do not count here
        Windows w(folder);
        fakes::FakePrompt prompt;
        w.main().SetPrompt(&prompt);
        w.main().show();
        // Locked first, so that the enabled widgets below show that the check itself unlocks them.
        w.main().LockControls();

        QVERIFY(w.main().CheckRequiredFiles());
        QCOMPARE(prompt.asked.size(), std::size_t(1));
        QCOMPARE(prompt.asked[0].text, std::string("A required file is missing!\n\rPlease re-install this software"));
        QCOMPARE(prompt.asked[0].caption, std::string("Information"));
        QCOMPARE(prompt.asked[0].buttons, core::PromptButtons::Ok);

        // Unlocked again, and the list still works.
        QVERIFY(w.find<QComboBox>("ComboOutputFormat")->isEnabled());
        QVERIFY(w.find<QAction>("Exit1")->isEnabled());
        // The content of the six cells does not matter here; the row just has to be there to be
        // cleared.
        w.main().JobList().Append("/v/a.rm", std::vector<std::string>(6));
        w.find<QAbstractButton>("ClearAllButton")->click();
        QCOMPARE(w.main().JobList().RowCount(), 0);
    }

    void presentEncoderPassesSilently()
    {
        ProgramFolder folder;
        folder.AddRequiredFiles();
        Windows w(folder);
        fakes::FakePrompt prompt;
        w.main().SetPrompt(&prompt);
        w.main().LockControls();
        QVERIFY(!w.main().CheckRequiredFiles());
        QVERIFY(prompt.asked.empty());
        QVERIFY(w.find<QComboBox>("ComboOutputFormat")->isEnabled());
    }

    void theRealMessageBoxHasOneOkButton()
    {
        ProgramFolder folder;
        // No fake prompt is set, so the window asks through its real message box.
        Windows w(folder);
        w.main().show();
        QString caption, text;
        // Starts at a count no box can have, so a box that never appeared cannot pass for one with
        // a single button.
        int buttons = -1;
        // Has to be armed before the check, which waits inside the box until it is answered.
        AnswerNextMessageBox([&](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            buttons = static_cast<int>(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        });
        QVERIFY(w.main().CheckRequiredFiles());
        QCOMPARE(caption, QString("Information"));
        QVERIFY(text.startsWith("A required file is missing!"));
        QVERIFY(text.endsWith("Please re-install this software"));
        QCOMPARE(buttons, 1);
    }
};

QTEST_MAIN(TestRequiredFiles)
#include "required_files_test.moc"
