// "Additional Options": its controls, the shutdown question and the drop-down length.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "app/settings_panel.h"
#include "window_test_support.h"

using namespace testing_support;

namespace {

// Drives the options dialog, Form4, together with the main window, Form1, whose settings it
// changes. Each test makes a program folder, adds a settings file if it needs one, and only then
// builds RealWindows, since the start-up state comes from that file. Questions go to a fake prompt
// that gives a preset answer and records what was asked, so the tests can count them.
const char* const ShutDownQuestion =
    "Your computer will automatically shutdown after all \n\rconversions jobs are completed. Do you want to continue?";

// The real settings code, so that a settings file can check the box at start-up.
struct RealWindows {
    // The fake prompt is attached once the windows exist. It is declared before them, so it is
    // destroyed after them and the pointer given to Form1 stays valid for their whole life.
    explicit RealWindows(const ProgramFolder& folder)
        : all(app::CreateAppWindows([&] { return std::make_unique<app::TForm1>(folder.Slashed()); }))
    {
        all.Form1->SetPrompt(&prompt);
    }
    fakes::FakePrompt prompt{core::PromptAnswer::Yes};  // yes to every question
    app::AppWindows all;
    QCheckBox* shutDown() { return all.Form4->CheckBoxShutDown(); }
};

}  // namespace

class TestOptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Static, so the temporary folder outlives this slot and serves every test; a plain local
        // would be deleted on return.
        static QTemporaryDir config;
        UseUserSettingsFolder(config.path());
    }

    void theDialogAndItsControls()
    {
        ProgramFolder folder;
        RealWindows w(folder);
        app::TForm4& form = *w.all.Form4;
        QCOMPARE(form.windowTitle(), QString("Additional Options"));
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        auto* group = form.findChild<QGroupBox*>();
        QCOMPARE(group->title(), QString(" Additional Options "));
        QCOMPARE(form.CheckBoxOverWrite()->text(), QString("Overwrite Existing File With The Same Name"));
        QCOMPARE(form.CheckBoxShutDown()->text(), QString("Shut Down Computer After All Conversion Jobs Are Done "));
        QCOMPARE(form.CheckBoxOverWrite()->parent(), group);
        QCOMPARE(form.CheckBoxShutDown()->parent(), group);
        QCOMPARE(form.SpinEdit1()->minimum(), 26);
        QCOMPARE(form.SpinEdit1()->maximum(), 47);
        bool labelFound = false;
        // The label has to exist and be hidden; if it is missing, labelFound stays false.
        // isHidden() is true for a child hidden in its own right, not for one whose window is
        // merely not open yet, so this works before the dialog is shown.
        for (QLabel* label : form.findChildren<QLabel*>())
            if (label->text() == "Number Of Drop Down Items in Output Format List") labelFound = label->isHidden();
        QVERIFY(labelFound);

        w.all.Form1->show();
        w.all.Form1->findChild<QAction*>("SetGeneralOptions1")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!form.isModal());
        QVERIFY(!form.SpinEdit1()->isVisible());
        QCOMPARE(form.minimumSize(), form.maximumSize());  // fixed border

        // The tick must survive both ways of closing, by Button1 and by the close box. Both only
        // hide the form; reading the box after close() relies on the form not being deleted.
        form.CheckBoxOverWrite()->click();
        QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        w.all.Form1->findChild<QAction*>("SetGeneralOptions1")->trigger();
        QVERIFY(form.isVisible());
        QVERIFY(form.CheckBoxOverWrite()->isChecked());
        QVERIFY(form.close());  // the close box hides it the same way
        QVERIFY(!form.isVisible());
        QVERIFY(form.CheckBoxOverWrite()->isChecked());
    }

    void checkingTheShutdownAsksAndNoClearsTheBoxAgain()
    {
        ProgramFolder folder;
        RealWindows w(folder);
        w.all.Form1->show();
        w.prompt.answer = core::PromptAnswer::No;
        // The click ticks the box first, and the answer No then clears it again. Exactly one
        // recorded question shows that this clearing does not ask a second time.
        w.shutDown()->click();
        QVERIFY(!w.shutDown()->isChecked());
        QVERIFY(!w.all.Form1->Settings().Sheet().shutDown);  // the box as it ended, not as it was clicked
        QCOMPARE(w.prompt.asked.size(), std::size_t(1));
        QCOMPARE(w.prompt.asked[0].text, std::string(ShutDownQuestion));
        QCOMPARE(w.prompt.asked[0].buttons, core::PromptButtons::YesNo);

        w.prompt.answer = core::PromptAnswer::Yes;
        w.shutDown()->click();
        QVERIFY(w.shutDown()->isChecked());
        QVERIFY(w.all.Form1->Settings().Sheet().shutDown);
        QCOMPARE(w.prompt.asked.size(), std::size_t(2));

        w.shutDown()->click();  // clearing asks nothing
        QVERIFY(!w.shutDown()->isChecked());
        QCOMPARE(w.prompt.asked.size(), std::size_t(2));
    }

    void aFileWithShutDownOneChecksTheBoxWithoutAQuestion()
    {
        ProgramFolder folder;
        // Must come before RealWindows, which reads the file while it is being built.
        folder.Add("vevazu.ini", "[CheckBoxes]\nShutDown=1\n");
        RealWindows w(folder);
        QVERIFY(w.shutDown()->isChecked());
        // The start-up flag lets the box be ticked from the file without a question. Ticking it
        // spends the flag, so later clicks count as the user's.
        QVERIFY(!w.all.Form1->StartingUp());  // used up by the box
        w.all.Form1->show();
        QVERIFY(w.prompt.asked.empty());
        // The first click clears the box silently and the second ticks it and asks, which makes
        // one question for two clicks. The prompt's default Yes leaves it ticked.
        w.shutDown()->click();
        w.shutDown()->click();
        QVERIFY(w.shutDown()->isChecked());
        QCOMPARE(w.prompt.asked.size(), std::size_t(1));
    }

    void aFileWithShutDownZeroAsksOnTheUsersFirstCheck()
    {
        ProgramFolder folder;
        folder.Add("vevazu.ini", "[CheckBoxes]\nShutDown=0\n");
        RealWindows w(folder);
        // With ShutDown=0 nothing ticks the box, so the flag is still set after construction.
        // Showing the main window ends start-up; if it did not, the user's first tick would pass
        // without the question.
        QVERIFY(w.all.Form1->StartingUp());
        w.all.Form1->show();
        QVERIFY(!w.all.Form1->StartingUp());
        w.shutDown()->click();
        QCOMPARE(w.prompt.asked.size(), std::size_t(1));
    }

    void theSpinEditSetsTheDropDownLength()
    {
        ProgramFolder folder;
        RealWindows w(folder);
        w.all.Form1->show();
        auto* formats = w.all.Form1->findChild<QComboBox*>("ComboOutputFormat");
        w.all.Form4->SpinEdit1()->setValue(40);
        QCOMPARE(w.all.Form1->Settings().Sheet().dropDownRows, 40);
        QCOMPARE(formats->maxVisibleItems(), 40);
        // The spin box limits the value to its maximum, so 99 becomes 47, and both the settings
        // and the list receive 47.
        w.all.Form4->SpinEdit1()->setValue(99);
        QCOMPARE(w.all.Form1->Settings().Sheet().dropDownRows, 47);
        QCOMPARE(formats->maxVisibleItems(), 47);
    }

    void lockingDisablesBothOptionBoxes()
    {
        ProgramFolder folder;
        RealWindows w(folder);
        // The main window locks the boxes of the other form, even though that form has not been
        // opened here.
        w.all.Form1->LockControls();
        QVERIFY(!w.all.Form4->CheckBoxOverWrite()->isEnabled());
        QVERIFY(!w.all.Form4->CheckBoxShutDown()->isEnabled());
        w.all.Form1->UnlockControls();
        QVERIFY(w.all.Form4->CheckBoxShutDown()->isEnabled());
    }
};

QTEST_MAIN(TestOptions)
#include "options_test.moc"
