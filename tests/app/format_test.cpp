// The output format, volume and encoder-call wiring of the real main window.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QThread>

#include "app/options_window.h"

#include "core/job_list.h"
#include "app/settings_panel.h"
#include "window_test_support.h"

using namespace testing_support;

// Drives the real main window through its named controls and compares three things: what the
// widgets show, what the settings sheet holds and what encoder call results. Each test gets a new
// window on the same program folder, so a choice made in one test does not reach the next. The
// last two tests take a job from a row and build its call on a worker thread.
class TestFormatWiring : public QObject {
    Q_OBJECT

    ProgramFolder folder_;
    std::unique_ptr<Windows> w_;

    // A missing control ends the whole program through qFatal, which names it, so callers use the
    // pointer without a check.
    template <typename T>
    T* find(const char* name)
    {
        T* widget = w_->find<T>(name);
        if (!widget) qFatal("no control named %s", name);
        return widget;
    }

    // Picks an item as the user does, so only the user's choice runs the change handler.
    void choose(const char* combo, const QString& text)
    {
        auto* box = find<QComboBox>(combo);
        // The whole text must match, leading spaces included, which is how the dashed divider
        // entry can be picked as well.
        const int index = box->findText(text, Qt::MatchExactly);
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
        // Setting the index from code does not emit activated(), which Qt keeps for choices by the
        // user, so it is emitted by hand.
        emit box->activated(index);
    }

private slots:
    void init()
    {
        w_ = std::make_unique<Windows>(folder_);
        w_->main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w_->main()));
    }
    void cleanup() { w_.reset(); }

    void startsWithTheFirstFormatsChoices()
    {
        QCOMPARE(find<QComboBox>("ComboVideoCodec")->count(), 4);
        QCOMPARE(find<QComboBox>("ComboVideoCodec")->currentText(), QString("MPEG4"));
        QCOMPARE(find<QComboBox>("ComboOutputFormat")->maxVisibleItems(), 27);
    }

    void choosingAFormatFillsTheSelectorsAndTheRows()
    {
        // The row is added before the format is chosen and starts as AVI, so the VOB read below
        // shows that a choice rewrites rows already in the list.
        w_->main().JobList().Append("/clips/a.rm", {"320 x 240", "25", "00:00:02", "AVI", "", ""});
        choose("ComboOutputFormat", "DVD (*.vob)");
        QCOMPARE(find<QComboBox>("ComboVideoSize")->currentText(), QString("724 x 480"));
        QCOMPARE(QString::fromStdString(w_->main().JobList().SubItem(0, core::OutputColumn)), QString("VOB"));
        QVERIFY(find<QComboBox>("ComboAspectRatio")->isEnabled());

        // An audio format has no video codec to offer: the selector is emptied and the aspect
        // ratio disabled.
        choose("ComboOutputFormat", "WAV - Waveform Audio (*.wav)");
        QCOMPARE(find<QComboBox>("ComboVideoCodec")->count(), 0);
        QVERIFY(!find<QComboBox>("ComboAspectRatio")->isEnabled());

        // The dashed entry is a divider and no format. Choosing it puts the box back to the last
        // real choice, here WAV.
        choose("ComboOutputFormat", "              -----------------------------------------------------");
        QCOMPARE(find<QComboBox>("ComboOutputFormat")->currentText(), QString("WAV - Waveform Audio (*.wav)"));
    }

    // The label and the factor use different scales: position 5 shows 100% and gives the factor
    // "50". Choosing a format puts the bar back to that position, which must update the bar, the
    // label and the sheet together.
    void volumeFollowsTheTrackBarAndResetsWithTheFormat()
    {
        auto* bar = find<QSlider>("TrackBar1");
        bar->setValue(1);
        QCOMPARE(find<QLabel>("Label14")->text(), QString("20%"));
        QCOMPARE(w_->main().Settings().Sheet().VolumeFactor(), std::string("2"));
        choose("ComboOutputFormat", "MP3 - Mpeg Layer3 Audio (*.mp3)");
        QCOMPARE(bar->value(), 5);
        QCOMPARE(find<QLabel>("Label14")->text(), QString("100%"));
        QCOMPARE(w_->main().Settings().Sheet().VolumeFactor(), std::string("50"));
    }

    // What the user changes in any widget is in the settings value at once, and a format's rule
    // shows in the widgets what it leaves in the value.
    void theSettingsValueIsWhatTheWidgetsShow()
    {
        choose("ComboOutputFormat", "MP4 - MPEG4 Video (*.mp4)");
        choose("ComboVideoCodec", "H264");
        choose("ComboLetterBox", "None");
        // Set without activated(), unlike choose(), and the sheet is still expected to hold index
        // 1 afterwards.
        find<QComboBox>("ComboAudioChannel")->setCurrentIndex(1);
        find<QSlider>("TrackBar1")->setValue(8);
        // The space at the end is deliberate: the sheet must keep the folder exactly as typed.
        find<QLineEdit>("Edit1")->setText("/home/user/Films ");
        w_->all.Form4->CheckBoxOverWrite()->click();
        // A reference to the live sheet and not a copy, so the checks after the next choice of
        // format see the new values through it.
        const core::ChoiceSheet& sheet = w_->main().Settings().Sheet();
        // Pairs each box with its member of the sheet, so one loop can compare them all. A new
        // selector needs an entry here to be covered.
        const std::pair<const char*, core::ChoiceMenu core::ChoiceSheet::*> menus[] = {
            {"ComboOutputFormat", &core::ChoiceSheet::outputFormat},
            {"ComboVideoCodec", &core::ChoiceSheet::videoCodec},
            {"ComboVideoSize", &core::ChoiceSheet::videoSize},
            {"ComboVideoBitrate", &core::ChoiceSheet::videoBitrate},
            {"ComboVideoFramerate", &core::ChoiceSheet::videoFramerate},
            {"ComboAspectRatio", &core::ChoiceSheet::aspectRatio},
            {"ComboLetterBox", &core::ChoiceSheet::letterBox},
            {"ComboAudioCodec", &core::ChoiceSheet::audioCodec},
            {"ComboAudioBitrate", &core::ChoiceSheet::audioBitrate},
            {"ComboSamplingRate", &core::ChoiceSheet::samplingRate},
            {"ComboAudioChannel", &core::ChoiceSheet::audioChannels}};
        for (const auto& [name, menu] : menus) {
            auto* box = find<QComboBox>(name);
            // Index, number of items and text are compared separately, as two menus can agree in
            // one and differ in another. The name passed along tells which box failed.
            QVERIFY2((sheet.*menu).index == box->currentIndex(), name);
            QVERIFY2((sheet.*menu).Count() == box->count(), name);
            QVERIFY2((sheet.*menu).Text() == box->currentText().toStdString(), name);
        }
        QCOMPARE(sheet.videoCodec.Text(), std::string("H264"));
        QCOMPARE(sheet.audioChannels.index, 1);
        QCOMPARE(sheet.VolumeFactor(), std::string("80"));
        QCOMPARE(sheet.outputFolder, std::string("/home/user/Films "));
        QVERIFY(sheet.overwrite);

        // WAV empties the video codec, puts the channels back from 1 to 0 and the volume from "80"
        // to "50".
        choose("ComboOutputFormat", "WAV - Waveform Audio (*.wav)");
        QCOMPARE(sheet.videoCodec.Count(), 0);
        QCOMPARE(find<QComboBox>("ComboVideoCodec")->count(), 0);
        QCOMPARE(sheet.audioChannels.index, 0);
        QCOMPARE(find<QComboBox>("ComboAudioChannel")->currentIndex(), 0);
        QCOMPARE(sheet.VolumeFactor(), std::string("50"));
        QCOMPARE(sheet.letterBox.Text(), std::string("None"));  // the format leaves the letterbox alone
    }

    void aRowsJobBuildsItsCallOnAWorkerThread()
    {
        QTemporaryDir out;
        // This folder does not exist yet. The last check of the test finds it, so Build() must
        // have made it.
        const std::string folder = out.path().toStdString() + "/converted";
        find<QLineEdit>("Edit1")->setText(QString::fromStdString(folder));
        w_->main().JobList().Append("/clips/a.rm", {"320 x 240", "25", "00:00:02", "MP3", "", ""});
        choose("ComboOutputFormat", "MP3 - Mpeg Layer3 Audio (*.mp3)");

        core::EncoderCall call;
        const core::CommandBuilder& builder = w_->main().CommandBuilder();
        // The job is taken from the row on the main thread, where the widgets live, and the worker
        // gets a finished value.
        const core::Job job = w_->main().JobOfRow(0);
        // The lambda writes to call through a reference. That needs no lock, because the main
        // thread reads it only after wait() has reported the end of the worker.
        QThread* worker = QThread::create([&] { call = builder.Build(core::InputMode::Direct, job); });
        worker->start();
        while (!worker->wait(10)) QCoreApplication::processEvents();
        delete worker;

        // The expected call has audio options only, since MP3 has no picture, and the output takes
        // its name from the source: a.rm becomes a.mp3 in the chosen folder.
        const std::string expected = "\"" + w_->main().State().appFolder +
            "vtrans\" -@ -y  -i \"/clips/a.rm\" -id3v1 -id3v2 -acodec \"mp3\" -ab \"192\""
            " -ar \"48000\" -ac \"2 (stereo)\" \"" +
            folder + "/a.mp3\"";
        QCOMPARE(QString::fromStdString(call.text), QString::fromStdString(expected));
        QVERIFY(QDir(QString::fromStdString(folder)).exists());
    }

    void aFolderThatCannotBeMadeReachesTheCallerAsItsError()
    {
        // Linux allows no new folders under /proc, not even for root, so making this one fails for
        // every user.
        find<QLineEdit>("Edit1")->setText("/proc/no such parent/out");
        w_->main().JobList().Append("/clips/a.rm", {"320 x 240", "25", "00:00:02", "AVI", "", ""});
        core::EncoderCall call;
        QString message;
        const core::Job job = w_->main().JobOfRow(0);
        QThread* worker = QThread::create([&] {
            // The exception has to be caught inside the worker, as one that leaves a thread's
            // function ends the program. Its text is carried out in message.
            try {
                call = w_->main().CommandBuilder().Build(core::InputMode::Tolerant, job);
            } catch (const core::OutputFolderError& error) {
                message = QString::fromStdString(error.what());
            }
        });
        worker->start();
        while (!worker->wait(10)) QCoreApplication::processEvents();
        delete worker;
        QCOMPARE(message,
                 QString("Fail to create directory. Please choose a different directory \n\rand give the "
                         "directory a new name"));
        // Build() threw before its result could be assigned, so call is still as it was
        // constructed.
        QVERIFY(call.text.empty());
    }
};

QTEST_MAIN(TestFormatWiring)
#include "format_test.moc"
