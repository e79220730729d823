// Converting through the real main window with the real encoder at the edges of the machine: an
// input of gigabytes, a disk that runs full, an output folder removed mid-batch. Each time the job
// concerned fails clearly, the next job still converts, and no file of the user's is lost.
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <csignal>
#include <filesystem>

#include "core/job_list.h"
#include "engine/conversion_engine.h"
#include "window_test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Writes beyond `bytes` fail for this process and the encoders it starts, as on a full disk:
// with the signal ignored, a write past the limit returns an error instead of ending the writer.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

}  // namespace

class TestLimits : public QObject {
    Q_OBJECT

    ProgramFolder folder_;
    QTemporaryDir work_;
    QString outputFolder_;
    std::unique_ptr<Windows> w_;
    fakes::FakePrompt prompt_;
    std::string encoderPath_;

    QString progress(int row)
    {
        return QString::fromStdString(w_->main().JobList().SubItem(row, core::ProgressColumn));
    }
    void addRow(const QString& source)
    {
        w_->main().JobList().Append(source.toStdString(), {"320 x 240", "25", "00:00:02", "AVI", "", ""});
    }
    void convert(int seconds)
    {
        w_->find<QToolButton>("ConvertNowButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w_->main().Conversion().WorkerRunning() && !w_->main().ConversionRunning(),
                                 seconds * 1000);
    }
    QString output(const char* name) { return QDir(outputFolder_).filePath(QString::fromLatin1(name)); }
    // A file of the user's, already in the output folder under another name.
    QString keepsake()
    {
        QString path = output("holiday.avi");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(4096, 'k'));
        return path;
    }

private slots:
    void initTestCase()
    {
        folder_.AddRequiredFiles();
        encoderPath_ = folder_.Slashed() + folder_.AddOwnCopy(qEnvironmentVariable("VTRANS").toStdString(), "rvLimits");
    }

    void init()
    {
        outputFolder_ = QDir(work_.path()).filePath("out");
        QDir().mkpath(outputFolder_);
        w_ = std::make_unique<Windows>(folder_);
        w_->main().State().encoderName = fs::path(encoderPath_).filename().string();
        w_->main().SetPrompt(&prompt_);
        w_->find<QLineEdit>("Edit1")->setText(outputFolder_);
        w_->main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w_->main()));
    }

    void cleanup()
    {
        w_.reset();
        QDir(outputFolder_).removeRecursively();
    }

    void inputOfGigabytes()
    {
        // A real clip followed by gigabytes of nothing (a sparse file: no disk space used).
        const QString huge = QDir(work_.path()).filePath("huge.rm");
        QVERIFY(QFile::copy(Fixture("rv10_320x240_1s.rm"), huge));
        const auto size = std::uintmax_t{3} << 30;
        fs::resize_file(huge.toStdString(), size);
        addRow(huge);
        addRow(Fixture("rv10_320x240_1s.rm"));
        convert(600);
        // What the clip holds converts; the gigabytes behind it either end the run as damage or
        // stall it until the watchdog ends it, and what was converted stays as the job's result.
        QVERIFY2(progress(0) == "Done" || progress(0) == "Failed", qPrintable(progress(0)));
        QCOMPARE(progress(1), QString("Done"));
        QVERIFY(QFileInfo(output("rv10_320x240_1s.avi")).size() > 0);
        QCOMPARE(fs::file_size(huge.toStdString()), size);
        QVERIFY(ProcessesOf(encoderPath_).empty());
    }

    void diskRunningFull()
    {
        const QString mine = keepsake();
        // Ten seconds need about 1.5 MB; one second fits in a quarter of that.
        addRow(Fixture("rv20_640x480_10s.rm"));
        addRow(Fixture("rv10_320x240_1s.rm"));
        {
            FileSizeLimit limit(rlim_t{768} * 1024);
            convert(300);
        }
        QCOMPARE(progress(0), QString("Failed"));
        QVERIFY(!QFile::exists(output("rv20_640x480_10s.avi")));
        QVERIFY2(progress(1) == "Done", w_->main().Conversion().NotesOf(1).lastErrorLine.c_str());
        QVERIFY(QFileInfo(output("rv10_320x240_1s.avi")).size() > 0);
        QCOMPARE(QFileInfo(mine).size(), qint64(4096));
        QVERIFY(ProcessesOf(encoderPath_).empty());
    }

    void outputFolderRemovedDuringTheBatch()
    {
        addRow(Fixture("rv20_640x480_10s.rm"));
        addRow(Fixture("rv10_320x240_1s.rm"));
        w_->find<QToolButton>("ConvertNowButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!ProcessesOf(encoderPath_).empty() && QFile::exists(output("rv20_640x480_10s.avi")),
                                 30000);
        QVERIFY(QDir(outputFolder_).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(!w_->main().Conversion().WorkerRunning() && !w_->main().ConversionRunning(), 300000);
        // The first job's output went with its folder: that run failed, and the job either failed
        // with nothing left or converted in its retry, which made the folder again. The next job
        // converted either way.
        if (progress(0) == "Failed")
            QVERIFY(!QFile::exists(output("rv20_640x480_10s.avi")));
        else
            QVERIFY2(QFileInfo(output("rv20_640x480_10s.avi")).size() > 0, qPrintable(progress(0)));
        QCOMPARE(progress(1), QString("Done"));
        QVERIFY(QFileInfo(output("rv10_320x240_1s.avi")).size() > 0);
        QVERIFY(ProcessesOf(encoderPath_).empty());
    }
};

QTEST_MAIN(TestLimits)
#include "limits_test.moc"
