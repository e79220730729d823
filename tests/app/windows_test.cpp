// The five windows at start-up and the main window's start-up state.
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include "platform/platform.h"
#include "intake/file_intake.h"
#include "app/settings_panel.h"
#include "window_test_support.h"

using namespace testing_support;

// Qt Test calls the private slots one by one, and each builds windows of its own. CountingForm1
// replaces loading and saving of settings with counters, which leaves the start-up values in place
// for the checks.
class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void createsTheFiveWindowsInOrderWithTheirCaptions()
    {
        // The folder is declared before the windows, as in the other slots: their constructor
        // needs its path, and locals die in reverse order, so the windows are gone before the
        // folder is deleted.
        ProgramFolder folder;
        Windows w(folder);
        QStringList order;
        // Qt keeps children in the order they were added, so this reads back the order of
        // creation. The main window is not its own child and is checked apart, below.
        for (QObject* child : w.main().children())
            if (auto* dialog = qobject_cast<QDialog*>(child))
                order << dialog->objectName() + "=" + dialog->windowTitle();
        QCOMPARE(order,
                 QStringList({"FormAnalyzingSplash=Analyzing Video Files", "FormAbout=About", "Form3=Warning",
                              "Form4=Additional Options"}));
        QCOMPARE(QCoreApplication::applicationName(), QString("Reelvane"));
        QCOMPARE(w.main().objectName(), QString("Form1"));
        QCOMPARE(w.main().windowTitle(), QString("Reelvane"));
        QVERIFY(w.all.FormAnalyzingSplash && w.all.FormAbout && w.all.Form3 && w.all.Form4);
    }

    void optionsWindowCreationLoadsTheSettingsOnce()
    {
        ProgramFolder folder;
        Windows w(folder);
        QCOMPARE(w.main().loads, 1);
        // The flag was recorded inside LoadSettings(), so it proves the order: the options window
        // was already a child of the main window when the settings were asked for.
        QVERIFY(w.main().optionsWindowExistedAtLoad);
        QCOMPARE(w.main().saves, 0);
    }

    void onlyTheMainWindowIsShown()
    {
        ProgramFolder folder;
        Windows w(folder);
        w.main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.main()));
        // The dialogs are checked once the main window is exposed, so that one opened by showing
        // it would be noticed. The casts give the list one element type.
        for (QDialog* dialog :
             {static_cast<QDialog*>(w.all.FormAnalyzingSplash), static_cast<QDialog*>(w.all.FormAbout),
              static_cast<QDialog*>(w.all.Form3), static_cast<QDialog*>(w.all.Form4)})
            QVERIFY2(!dialog->isVisible(), qPrintable(dialog->objectName()));
    }

    void startUpStateBeforeAndAfterShowing()
    {
        ProgramFolder folder;
        Windows w(folder);
        const core::RunState& state = w.main().State();
        QCOMPARE(state.appFolder, folder.Slashed());
        QVERIFY(w.main().StartingUp());
        QVERIFY(!w.main().Intake().AnalysisRunning());
        const core::ChoiceSheet& settings = w.main().Settings().Sheet();
        // The factor is text and not the slider's position: slider 5 of 10, as the next test sees
        // it, goes with "50".
        QCOMPARE(settings.VolumeFactor(), std::string("50"));
        QCOMPARE(settings.dropDownRows, 27);
        QCOMPARE(settings.appliedFormat, 0);
        QCOMPARE(w.main().HelpFile(), folder.Slashed() + "help/index.html");

        w.main().show();
        QVERIFY(!w.main().StartingUp());
    }

    void startUpControlContents()
    {
        ProgramFolder folder;
        Windows w(folder);
        auto* letterBox = w.find<QComboBox>("ComboLetterBox");
        QCOMPARE(letterBox->count(), 2);
        QCOMPARE(letterBox->itemText(0), QString("None"));
        QCOMPARE(letterBox->currentText(), QString("LetterBox"));
        QCOMPARE(w.find<QComboBox>("ComboAspectRatio")->currentText(), QString("Original "));
        QCOMPARE(w.find<QComboBox>("ComboAudioChannel")->currentText(), QString("Stereo"));
        QCOMPARE(w.find<QComboBox>("ComboOutputFormat")->currentText(),
                 QString("AVI - Audio Video Interleave (*.avi)"));
        QCOMPARE(w.find<QLineEdit>("Edit1")->text(), QString::fromStdString(platform::DefaultOutputFolder()));
        QVERIFY(!w.find<QLineEdit>("Edit1")->isEnabled());
        QVERIFY(w.find<QLineEdit>("Edit1")->isReadOnly());
        QCOMPARE(w.main().StatusPanelText(0), QString("Ready"));
        QCOMPARE(w.main().StatusPanelText(1), QString());

        w.main().show();
        auto* progress = w.find<QProgressBar>("ProgressBar1");
        QCOMPARE(progress->minimum(), 0);
        QCOMPARE(progress->maximum(), 100);
        auto* volume = w.find<QSlider>("TrackBar1");
        QCOMPARE(volume->minimum(), 0);
        QCOMPARE(volume->maximum(), 10);
        QCOMPARE(volume->value(), 5);
        QCOMPARE(w.find<QLabel>("Label14")->text(), QString("100%"));
        auto* spin = w.find<QSpinBox>("SpinEdit1");
        QCOMPARE(spin->minimum(), 26);
        QCOMPARE(spin->maximum(), 47);
        QCOMPARE(spin->value(), 27);
    }

    void shutdownTimerIsSetUpButIdle()
    {
        ProgramFolder folder;
        Windows w(folder);
        QCOMPARE(w.main().TimerShutdown2()->interval(), 1000);
        QVERIFY(!w.main().TimerShutdown2()->isActive());
    }

    void startUpRunsTheRegistrationScriptOfTheProgramFolder()
    {
        ProgramFolder folder;
#ifdef _WIN32
        // %~dp0 is the script's own folder and already ends in a backslash. No blank stands before
        // the > because echo would write it too.
        folder.Add("reg.bat", "@echo registered> \"%~dp0registered\"\r\n");
#else
        folder.Add("reg.sh", "touch \"$(dirname \"$0\")/registered\"\n");
#endif
        // The script must be in the folder before this line, since building the windows is what
        // starts it.
        Windows w(folder);
        // The script runs as a process of its own and may end after the constructor returns, so
        // this polls for its marker, for ten seconds at most.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.FilePath("registered")), 10000);
    }
};

QTEST_MAIN(TestWindows)
#include "windows_test.moc"
