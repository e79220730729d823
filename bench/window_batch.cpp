// The window program's own windows, offscreen, driven as a user would: the files named on the
// command line are added, the format is chosen, and the batch is converted once for each "Jobs at
// a time" given, each into a folder of its own, until the batch is over.
// Usage: window_batch PROGRAM_FOLDER ENCODER_NAME OUTPUT_ROOT FORMAT_NAME JOBS[,JOBS...] FILE...
// PROGRAM_FOLDER holds the encoder under ENCODER_NAME. Prints one JSON object: the adding's seconds,
// the rows, and per jobs at a time the conversion's seconds and the rows that ended "Done".
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_windows.h"
#include "app/options_window.h"
#include "core/job_list.h"
#include "engine/conversion_engine.h"
#include "intake/file_intake.h"

namespace {

// Answers every message box with OK, and says what it answered.
class AnsweringPrompt : public core::Prompt {
public:
    core::PromptAnswer Ask(const std::string& text, const std::string&, core::PromptButtons, core::PromptIcon) override
    {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return core::PromptAnswer::Ok;
    }
};

// Handles events until done, sleeping between them: a busy wait would take a processor from the
// encoders being measured.
void WaitUntil(const std::function<bool()>& done)
{
    QTimer wake;
    wake.start(20);
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: window_batch PROGRAM_FOLDER ENCODER_NAME OUTPUT_ROOT FORMAT_NAME JOBS[,JOBS] FILE...\n");
        return 2;
    }
    std::string programFolder = argv[1];
    if (!programFolder.ends_with('/')) programFolder += '/';
    const QString outputRoot = QString::fromLocal8Bit(argv[3]);
    const QString formatName = QString::fromLocal8Bit(argv[4]);
    const QStringList jobCounts = QString::fromLocal8Bit(argv[5]).split(QLatin1Char(','));
    std::vector<std::string> files;
    for (int i = 6; i < argc; ++i) files.emplace_back(argv[i]);

    app::AppWindows windows = app::CreateAppWindows([&] { return std::make_unique<app::TForm1>(programFolder); });
    app::TForm1& form = *windows.Form1;
    AnsweringPrompt prompt;
    form.SetPrompt(&prompt);
    form.State().encoderName = argv[2];
    form.show();

    // The format first, as a user who picks it and then adds files; the rows take its key.
    auto* formats = form.findChild<QComboBox*>(QStringLiteral("ComboOutputFormat"));
    const int format = formats->findText(formatName);
    if (format < 0) {
        std::fprintf(stderr, "no format named %s\n", qPrintable(formatName));
        return 2;
    }
    formats->setCurrentIndex(format);
    form.ComboOutputFormatChange();

    QElapsedTimer clock;
    clock.start();
    form.AddFilesWhenShown(files);
    // Every file named gets a row, one the probe cannot read too ("Unknown").
    WaitUntil([&] {
        return static_cast<std::size_t>(form.JobList().RowCount()) >= files.size() &&
            !form.Intake().AnalysisRunning() && !form.Intake().AnalysisSplashHeld();
    });
    const double addingSeconds = static_cast<double>(clock.elapsed()) / 1000.0;

    std::string runs;
    for (const QString& jobs : jobCounts) {
        form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(outputRoot + QStringLiteral("/jobs") + jobs);
        windows.Form4->SpinJobsAtATime()->setValue(jobs.toInt());
        clock.restart();
        form.findChild<QToolButton*>(QStringLiteral("ConvertNowButton"))->click();
        // The batch's worker ends once the window has taken the batch's end.
        WaitUntil([&] { return !form.Conversion().WorkerRunning(); });
        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        int done = 0;
        for (int row = 0; row < form.JobList().RowCount(); ++row)
            if (form.JobList().SubItem(row, core::ProgressColumn) == "Done") ++done;
        runs += (runs.empty() ? "" : ",") + std::string("\"") + jobs.toStdString() +
            "\":{\"seconds\":" + std::to_string(seconds) + ",\"done\":" + std::to_string(done) +
            ",\"jobs_at_a_time\":" + std::to_string(windows.Form4->JobsAtATime()) + "}";
    }
    std::printf("{\"adding_seconds\":%f,\"rows\":%d,\"runs\":{%s}}\n", addingSeconds, form.JobList().RowCount(),
                runs.c_str());
    return 0;
}
