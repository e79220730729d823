// Outputs that cannot be written, through the real main window with the scripted fake encoder
// under a name of its own: the job concerned fails at once with the reason in the words the
// console program uses, the batch goes on, and nothing hangs. Run as the superuser, the program
// runs in a mount namespace of its own (see CMakeLists.txt), where a read-only bind mount makes a
// folder that even the superuser cannot write; another user gets a folder without write permission.
// On Windows only the name's length is tried: see MakeUnwritable.
#ifndef _WIN32
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/job_list.h"
#include "engine/conversion_engine.h"
#include "window_test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// A folder refuses files through its access list, which Wine keeps none of, while its read-only
// mark only keeps Explorer from deleting it: no folder here refuses a new file.
std::optional<std::string> MakeUnwritable(const std::string&) { return std::nullopt; }
void MakeWritable(const std::string&) {}
#else
// True when this process's mounts are not those of the process that started it.
bool InMountNamespaceOfItsOwn()
{
    std::error_code error;
    const fs::path own = fs::read_symlink("/proc/self/ns/mnt", error);
    if (error) return false;
    const fs::path starters = fs::read_symlink("/proc/" + std::to_string(getppid()) + "/ns/mnt", error);
    return !error && own != starters;
}

// Makes the folder unwritable for this process; returns the system's words for it, or nothing
// when this process cannot do so without touching the machine's own mounts.
std::optional<std::string> MakeUnwritable(const std::string& folder)
{
    if (geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        return "permission denied";
    }
    if (!InMountNamespaceOfItsOwn()) return std::nullopt;
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return std::nullopt;
    return "read-only file system";
}

void MakeWritable(const std::string& folder)
{
    if (geteuid() != 0)
        fs::permissions(folder, fs::perms::owner_all);
    else
        umount(folder.c_str());
}
#endif

}  // namespace

class TestUnwritableOutput : public QObject {
    Q_OBJECT

    ProgramFolder folder_;
    std::string encoderName_;
    QTemporaryDir work_;
    QString output_;
    std::unique_ptr<Windows> w_;
    fakes::FakePrompt prompt_;

    QString progress(int row)
    {
        return QString::fromStdString(w_->main().JobList().SubItem(row, core::ProgressColumn));
    }

    // A row whose source is a script for the fake encoder, which writes a small output.
    QString addRow(const QString& name)
    {
        QString path = QDir(work_.path()).filePath(name);
        std::ofstream(path.toStdString()) << "print Input #0, avi, from 'x':\n"
                                             "print   Duration: 00:00:02.00, start: 0.0\nwav 2000\n";
        w_->main().JobList().Append(path.toStdString(), {"320 x 240", "25", "00:02", "AVI", "", ""});
        return path;
    }

    void convert()
    {
        w_->find<QToolButton>("ConvertNowButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w_->main().Conversion().WorkerRunning() && !w_->main().ConversionRunning(), 30000);
    }

private slots:
    void initTestCase()
    {
        folder_.AddRequiredFiles();
        encoderName_ = folder_.AddOwnCopy(SCRIPTED_ENCODER_PATH, "rvFakeUnwritable");
    }

    void init()
    {
        output_ = QDir(work_.path()).filePath("out");
        QDir().mkpath(output_);
        w_ = std::make_unique<Windows>(folder_);
        w_->main().State().encoderName = encoderName_;
        w_->main().SetPrompt(&prompt_);
        w_->find<QLineEdit>("Edit1")->setText(output_);
        w_->main().UseConversionTimings({20, 10, 2000, 8});
        w_->main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w_->main()));
        prompt_.asked.clear();
    }

    void cleanup()
    {
        w_.reset();
        MakeWritable(output_.toStdString());
        QDir(output_).removeRecursively();
    }

    void aNameTooLongFailsItsJobAndTheNextConverts()
    {
        // 252 characters and ".rm" make a name the system takes; with ".avi" it is one too long.
        const QString longName = QString(252, 'n');
        addRow(longName + ".rm");
        addRow("fine.rm");
        convert();
        QCOMPARE(progress(0), QString("Failed"));
        QVERIFY2(w_->main().JobToolTip(0).endsWith("\nWhy it failed: the output name is too long"),
                 qPrintable(w_->main().JobToolTip(0)));
        QVERIFY(w_->main().Conversion().NotesOf(0).encoderLines.empty());
        QCOMPARE(progress(1), QString("Done"));
        QCOMPARE(QDir(output_).entryList(QDir::Files), QStringList{"fine.avi"});
        QCOMPARE(prompt_.asked.back().text, std::string("All Conversion Jobs Done!"));
    }

    void anUnwritableFolderFailsEveryJobWithTheSystemsWords()
    {
        const std::optional<std::string> words = MakeUnwritable(output_.toStdString());
        if (!words) QSKIP("no folder that refuses files: no mount namespace of this test's own, or Windows");
        addRow("one.rm");
        addRow("two.rm");
        convert();
        const QString why = "\nWhy it failed: cannot write into " + output_ + ": " + QString::fromStdString(*words);
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(progress(row), QString("Failed"));
            QVERIFY2(w_->main().JobToolTip(row).endsWith(why), qPrintable(w_->main().JobToolTip(row)));
        }
        QVERIFY(QDir(output_).entryList(QDir::Files).isEmpty());
        QCOMPARE(prompt_.asked.back().text, std::string("All Conversion Jobs Done!"));
        QVERIFY(w_->find<QToolButton>("ConvertNowButton")->isEnabled());
    }
};

QTEST_MAIN(TestUnwritableOutput)
#include "unwritable_output_test.moc"
