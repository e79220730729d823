// Takes the manual's pictures of the real windows. Run it under a virtual display through
// scripts/help-screenshots, which gives it a home and a program folder of its own.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>

#include "app/about_box.h"
#include "app/preview_window.h"
#include "app/app_windows.h"
#include "app/options_window.h"
#include "app/shutdown_countdown_window.h"

namespace {

// Example jobs as the list shows them after adding files and running a batch.
struct ExampleJob {
    const char* path;
    const char* size;
    const char* rate;
    const char* duration;
    const char* progress;
    const char* frames;
};

constexpr ExampleJob ExampleJobs[] = {
    {"/home/anna/Videos/holiday-2009.rmvb", "640 x 480", "25", "00:12:41", "Done", "19025"},
    {"/home/anna/Videos/lecture part 1.rm", "320 x 240", "15", "00:48:03", "Failed", "1230"},
    {"/home/anna/Videos/lecture part 2.rm", "320 x 240", "15", "00:51:20", "42%", "19411"},
    {"/home/anna/Music/interview.ra", "0 x 0", "0", "00:06:15", "", ""},
};

bool Save(QWidget* window, const QDir& folder, const char* name)
{
    window->show();
    window->raise();
    if (!QTest::qWaitForWindowExposed(window)) return false;
    QTest::qWait(300);  // let the style finish painting
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!window->grab().save(path)) return false;
    qInfo("wrote %s", qPrintable(path));
    return true;
}

// The preview of a video row, taken by the encoder beside this program, with "640 x 480" chosen.
bool SavePreview(app::TForm1& main, const QString& video, const QDir& folder)
{
    main.State().appFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
    auto* sizes = main.findChild<QComboBox*>(QStringLiteral("ComboVideoSize"));
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("640 x 480")));
    main.JobList().Append(QFileInfo(video).absoluteFilePath().toStdString(),
                          {"640 x 360", "25", "00:00:02", "AVI", "", ""});
    main.findChild<QTableView*>(QStringLiteral("ListView1"))->selectRow(main.JobList().RowCount() - 1);
    main.findChild<QAction*>(QStringLiteral("Preview1"))->trigger();
    auto* preview = main.findChild<app::PreviewWindow*>(QStringLiteral("PreviewWindow"));
    if (!preview || !QTest::qWaitFor([preview] { return !preview->Picture().isNull(); }, 30000)) {
        qCritical("no preview: %s", preview ? qPrintable(preview->Words()) : "no window");
        return false;
    }
    return Save(preview, folder, "preview.png");
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        qCritical("usage: help_screenshots OUTPUT_FOLDER VIDEO");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir programFolder;  // no settings file: the windows show their start-up state
    app::AppWindows windows = app::CreateAppWindows(
        [&] { return std::make_unique<app::TForm1>(QDir(programFolder.path()).absolutePath().toStdString() + "/"); });
    app::TForm1& main = *windows.Form1;
    main.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("/home/anna/Video Files"));

    bool ok = Save(&main, output, "main-window-empty.png");
    for (const ExampleJob& job : ExampleJobs)
        main.JobList().Append(job.path, {job.size, job.rate, job.duration, "AVI", job.progress, job.frames});
    main.JobList().SetChecked(3, false);
    ok = ok && Save(&main, output, "main-window.png");

    windows.Form4->move(main.geometry().center() - windows.Form4->rect().center());
    ok = ok && Save(windows.Form4, output, "options.png");
    windows.Form4->hide();

    windows.FormAbout->setModal(false);
    ok = ok && Save(windows.FormAbout, output, "about.png");
    windows.FormAbout->hide();

    ok = ok && SavePreview(main, QString::fromLocal8Bit(argv[2]), output);

    main.StartShutdownCountdown();
    main.TimerShutdown2()->stop();  // ticked by hand, so the picture shows a known count
    for (int i = 0; i < 7; ++i) main.TimerShutdown2Timer();
    ok = ok && Save(windows.Form3, output, "shutdown-warning.png");
    windows.Form3->SpeedButton1Click();
    return ok ? 0 : 1;
}
