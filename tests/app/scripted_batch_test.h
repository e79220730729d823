#pragma once
// What the window tests over the scripted encoder share: the encoder under a name of the test's own
// in a program folder of its own, a data folder of its own (the batch reports), and for each test a
// main window that asks the test's prompt and outside actions, writes into an output folder of its
// own and pauses briefly. A test class derives from it, calls SetUpEncoder from initTestCase and
// OpenWindow from init.

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "core/job_list.h"
#include "engine/conversion_engine.h"
#include "window_test_support.h"

namespace testing_support {

class ScriptedBatchTest : public QObject {
protected:
    void SetUpEncoder(const char* name)
    {
        UseUserDataFolder(dataHome_.path());
        folder_.AddRequiredFiles();
        encoderName_ = folder_.AddOwnCopy(SCRIPTED_ENCODER_PATH, name);
    }
    // True once the window is on screen.
    bool OpenWindow()
    {
        w_ = std::make_unique<Windows>(folder_);
        w_->main().State().encoderName = encoderName_;
        w_->main().SetPrompt(&prompt_);
        w_->main().SetExternalActions(&actions_);
        w_->find<QLineEdit>("Edit1")->setText(output_.path());
        w_->main().UseConversionTimings({50, 10, 2000, 8});
        w_->main().show();
        actions_ = CountingActions();
        return QTest::qWaitForWindowExposed(&w_->main());
    }

    // A row whose source is a script for the fake encoder.
    QString addRow(const QString& name, const std::string& script, const char* duration = "01:40")
    {
        QString path = folder_.FilePath(name);
        std::ofstream(path.toStdString()) << script;
        w_->main().JobList().Append(path.toStdString(), {"320 x 240", "25", duration, "AVI", "", ""});
        return path;
    }
    QString progress(int row)
    {
        return QString::fromStdString(w_->main().JobList().SubItem(row, core::ProgressColumn));
    }
    // Until the batch that runs or was just started is over.
    void waitForTheBatch()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!w_->main().Conversion().WorkerRunning() && !w_->main().ConversionRunning(), 30000);
    }
    void convert()
    {
        w_->find<QToolButton>("ConvertNowButton")->click();
        waitForTheBatch();
    }
    // The encoder's first lines for an input it opens, of that length.
    static std::string Opening(const char* duration = "00:01:40.00")
    {
        return std::string("print Input #0, avi, from 'x':\nprint   Duration: ") + duration + ", start: 0.0\n";
    }

    ProgramFolder folder_;
    std::string encoderName_;
    QTemporaryDir output_;
    QTemporaryDir dataHome_;
    std::unique_ptr<Windows> w_;
    fakes::FakePrompt prompt_;
    CountingActions actions_;
};

}  // namespace testing_support
