#pragma once
// Shared pieces of the window tests: a main window that counts settings calls, stand-ins for what
// the window asks of the desktop, and a temp program folder. The message boxes and file dialogs
// are the shared stand-ins' (fake_prompt.h, fake_controls.h).

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTableView>
#include <QTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/analyzing_splash.h"
#include "app/app_windows.h"
#include "app/external_actions.h"
#include "app/form1.h"
#include "app/job_list_view.h"
#include "app/options_window.h"
#include "app/secondary_windows.h"
#include "app/shutdown_countdown_window.h"
#include "core/controls.h"
#include "engine/conversion_engine.h"
#include "platform/platform.h"
#include "fake_controls.h"
#include "fake_prompt.h"
#include "test_os.h"

namespace testing_support {

// The variables that name the folders under which the program keeps its "Reelvane" folders: the
// user's settings (the settings file, the presets) and the user's data (the batch reports).
#ifdef _WIN32
inline constexpr const char* UserSettingsVariable = "APPDATA";
inline constexpr const char* UserDataVariable = "LOCALAPPDATA";
#else
inline constexpr const char* UserSettingsVariable = "XDG_CONFIG_HOME";
inline constexpr const char* UserDataVariable = "XDG_DATA_HOME";
#endif
inline void UseUserSettingsFolder(const QString& folder) { qputenv(UserSettingsVariable, folder.toUtf8()); }
inline void UseUserDataFolder(const QString& folder) { qputenv(UserDataVariable, folder.toUtf8()); }

#ifdef _WIN32
// Wine tells a program the application-data folders of its prefix, whatever the environment it was
// started with says: each test program points them into the home of its own that CTest names.
inline const bool userFoldersOfTheTestsOwn = [] {
    const QString home = qEnvironmentVariable("WINDOW_TEST_HOME");
    if (home.isEmpty()) return false;
    UseUserSettingsFolder(home + "/AppData/Roaming");
    UseUserDataFolder(home + "/AppData/Local");
    return true;
}();
#endif

// A media file the fixture script made, in the folder CTest names in FIXTURES.
inline QString Fixture(const char* name) { return QDir(qEnvironmentVariable("FIXTURES")).filePath(name); }

// The codec types of a file's streams as ffprobe sees them ("video audio"); empty when it cannot read it.
inline QString Probe(const QString& path)
{
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_type", "-of", "csv=p=0", path});
    ffprobe.waitForFinished(30000);
    return ffprobe.exitCode() == 0 ? QString::fromUtf8(ffprobe.readAllStandardOutput()).simplified() : QString();
}

// The job list as the user sees it: a cell's text, the rows, a row's check box.
inline QString ShownCell(const QAbstractItemView* list, int row, int column)
{
    return list->model()->index(row, column).data().toString();
}
inline int ShownRows(const QAbstractItemView* list) { return list->model()->rowCount(); }
inline Qt::CheckState ShownTick(const QAbstractItemView* list, int row)
{
    return list->model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
}

class CountingForm1 : public app::TForm1 {
public:
    using app::TForm1::TForm1;
    void SaveSettings() override { ++saves; }
    void LoadSettings() override
    {
        ++loads;
        optionsWindowExistedAtLoad = findChild<app::TForm4*>() != nullptr;
    }
    int saves = 0;
    int loads = 0;
    bool optionsWindowExistedAtLoad = false;
};

// Stands in for the browser, the file manager, the mail program, the notification service and the
// power switch, and counts what was asked of them.
class CountingActions : public app::ExternalActions {
public:
    bool OpenLink(const QUrl& link) override
    {
        links.push_back(link);
        return true;
    }
    bool ShowFolder(const std::string& folder) override
    {
        folders.push_back(folder);
        return true;
    }
    bool ShutdownComputer() override
    {
        ++powerOffs;
        return powerOffAccepted;
    }
    bool Notify(const QString& title, const QString& text) override
    {
        notifications.push_back(title + "\n" + text);
        return true;
    }
    std::vector<QUrl> links;
    std::vector<std::string> folders;
    std::vector<QString> notifications;
    int powerOffs = 0;
    bool powerOffAccepted = true;
};

// The open and folder dialogs answered from queues the test fills, as in the core's tests.
using ScriptedFileDialogs = fakes::FakeFileDialogs;

// Hands the next message box on screen to answer(), which must close it. Polls, because the box
// appears only once the code under test has opened it.
inline void AnswerNextMessageBox(std::function<void(QMessageBox*)> answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(box);
        }
    });
    poll->start(10);
}

using fakes::ProcessesOf;

// A program folder of the test's own, optionally holding files.
class ProgramFolder {
public:
    explicit ProgramFolder(std::initializer_list<const char*> files = {})
    {
        for (const char* name : files) Add(name, "");
    }
    void Add(const QString& name, const QByteArray& content)
    {
        QFile file(dir_.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
    // Files under the names the window looks for before a batch: empty ones, but for the libraries
    // that a real encoder copied here would load from this folder first (Windows' FFmpeg DLLs),
    // which are links to (or copies of) the ones the system finds.
    void AddRequiredFiles()
    {
        for (const std::string& name : platform::RequiredFiles()) {
            const std::string library = fakes::LibraryOnSearchPath(name);
            if (library.empty()) {
                Add(QString::fromStdString(name), "");
                continue;
            }
            const std::filesystem::path copy = fakes::PathOf(Slashed() + name);
            std::error_code failed;
            std::filesystem::remove(copy, failed);
            std::filesystem::create_hard_link(fakes::PathOf(library), copy, failed);
            if (failed) std::filesystem::copy_file(fakes::PathOf(library), copy);
        }
    }
    std::string Slashed() const { return QDir(dir_.path()).absolutePath().toStdString() + "/"; }
    // A copy of a program under that name (and the program's extension, "exe" on Windows), ready to
    // run. Returns the copy's file name.
    std::string AddOwnCopy(const std::string& program, std::string name)
    {
        const std::string extension = std::filesystem::path(program).extension().string();
        if (std::filesystem::path(name).extension() != extension) name += extension;
        const std::string path = Slashed() + name;
        // An earlier copy may still be running, on its way out after a stop: writing over a running
        // program fails ("text file busy"), while a new file under the name leaves the old one be.
        std::filesystem::remove(path);
        std::filesystem::copy_file(program, path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return name;
    }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }
    // A file there that no one can read, not even the superuser, while the folder lives.
    bool AddUnreadable(const QString& name)
    {
        auto keeper = fakes::MakeUnreadableFile(QFile::encodeName(dir_.filePath(name)).toStdString());
        if (!keeper) return false;
        unreadable_.push_back(std::move(keeper));
        return true;
    }

private:
    QTemporaryDir dir_;
    std::vector<std::shared_ptr<void>> unreadable_;  // gone before the folder
};

// All five windows over a program folder of the test's own.
struct Windows {
    explicit Windows(const ProgramFolder& folder)
        : all(app::CreateAppWindows([&] { return std::make_unique<CountingForm1>(folder.Slashed()); }))
    {}
    CountingForm1& main() { return static_cast<CountingForm1&>(*all.Form1); }
    template <typename T>
    T* find(const char* name)
    {
        return all.Form1->findChild<T*>(QString::fromLatin1(name));
    }
    app::AppWindows all;
};

// A batch that runs until the test lets it go: one job, whose encoder (the scripted stand-in under
// a name of its own) waits until it is ended, its output going to a folder of its own. Letting it
// go is a Stop, which asks nothing, and a stopped batch says nothing either.
class RunningBatch {
public:
    RunningBatch(Windows& w, ProgramFolder& folder) : w_(w)
    {
        folder.AddRequiredFiles();
        encoderBefore_ = w.main().State().encoderName;
        w.main().State().encoderName = folder.AddOwnCopy(SCRIPTED_ENCODER_PATH, "rvHeldBatch");
        w.main().findChild<QLineEdit*>("Edit1")->setText(output_.path());
        const QString source = folder.FilePath("held.avi");
        QFile script(source);
        script.open(QIODevice::WriteOnly);
        script.write("print Input #0, avi, from 'x':\nstall\n");
        script.close();
        jobId_ = w.main().JobList().Append(source.toStdString(), {"320 x 240", "25", "00:01:40", "AVI", "", ""});
        w.main().findChild<QAbstractButton*>("ConvertNowButton")->click();
        ServeUntil([&w] { return w.main().ConversionRunning(); });
    }
    ~RunningBatch() { LetGo(); }
    RunningBatch(const RunningBatch&) = delete;
    RunningBatch& operator=(const RunningBatch&) = delete;

    bool Running() const { return w_.main().ConversionRunning(); }
    // Stops the batch, waits until its worker has ended, and leaves the window as it found it: its
    // encoder and its job list without the batch's row.
    void LetGo()
    {
        if (w_.main().Conversion().WorkerRunning()) {
            w_.main().Conversion().Stop();
            ServeUntil([this] { return !w_.main().Conversion().WorkerRunning(); });
        }
        w_.main().State().encoderName = encoderBefore_;
        if (const int row = w_.main().JobList().RowOf(jobId_); row >= 0) w_.main().JobList().Remove(row);
    }

private:
    // Serves the window's events until done says so, ten seconds at the most.
    static void ServeUntil(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 10000) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
    }

    Windows& w_;
    QTemporaryDir output_;
    std::string encoderBefore_;
    int jobId_ = -1;
};

}  // namespace testing_support
