// The console program builds, for every format, the very encoder call that the window builds for
// the same row and choices: with each format's defaults, and with every setting changed.
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QThread>
#include <algorithm>

#include "../app/window_test_support.h"
#include "cli/batch_runner.h"
#include "cli/choice_panel.h"
#include "core/command_builder.h"
#include "core/format_catalogue.h"
#include "core/text_rules.h"
#include "core/job_list.h"
#include "engine/output_claims.h"
#include "platform/platform.h"

using namespace testing_support;

namespace {

const char* WidgetOf(const std::string& option)
{
    static const std::pair<const char*, const char*> widgets[] = {
        {"--vcodec", "ComboVideoCodec"},     {"--size", "ComboVideoSize"},    {"--vbitrate", "ComboVideoBitrate"},
        {"--fps", "ComboVideoFramerate"},    {"--acodec", "ComboAudioCodec"}, {"--abitrate", "ComboAudioBitrate"},
        {"--channels", "ComboAudioChannel"}, {"--rate", "ComboSamplingRate"}, {"--letterbox", "ComboLetterBox"},
        {"--aspect", "ComboAspectRatio"},
    };
    for (const auto& [name, widget] : widgets)
        if (option == name) return widget;
    return nullptr;
}

// Both calls use this one list, so the row itself cannot make them differ.
const std::vector<std::string> RowTexts = {"400 x 300", "15", "00:00:07", "", "", ""};

}  // namespace

class TestSameCalls : public QObject {
    Q_OBJECT

    ProgramFolder folder_;
    QTemporaryDir out_;

    // qFatal ends the process when the control is missing, so callers use the result without a
    // null check.
    template <typename T>
    T* find(Windows& w, const char* name)
    {
        T* widget = w.find<T>(name);
        if (!widget) qFatal("no control named %s", name);
        return widget;
    }

    // setCurrentIndex alone does not emit activated, which Qt keeps for choices made by a user. It
    // is emitted by hand so that slots connected to it run as they would after a click.
    void choose(Windows& w, const char* combo, const std::string& text)
    {
        auto* box = find<QComboBox>(w, combo);
        const int index = box->findText(QString::fromStdString(text), Qt::MatchExactly);
        QVERIFY2(index >= 0, text.c_str());
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    core::EncoderCall windowCall(Windows& w)
    {
        core::EncoderCall call;
        const core::CommandBuilder& builder = w.main().CommandBuilder();
        const core::Job job = w.main().JobOfRow(0);
        QThread* worker = QThread::create([&] { call = builder.Build(core::InputMode::Tolerant, job); });
        worker->start();
        while (!worker->wait(10)) QCoreApplication::processEvents();
        delete worker;
        return call;
    }

    core::EncoderCall consoleCall(const cli::ChoicePanel& panel, const std::string& appFolder, const std::string& key)
    {
        // The format's key in the row, as the adding of files writes it.
        cli::JobInput input;
        input.record.id = 0;
        input.record.source = "/clips/source clip.rmvb";
        std::copy(RowTexts.begin(), RowTexts.end(), input.record.subItems.begin());
        input.record.subItems[core::OutputColumn] = key;
        input.analysed = true;
        const core::Job job = cli::JobOf(input, panel);
        core::RunState state;
        state.appFolder = appFolder;
        core::CommandBuilder builder(state, {platform::FolderExists, platform::CreateFolder, engine::LookAtOutputName});
        return builder.Build(core::InputMode::Tolerant, job);
    }

    void compareForEveryFormat(bool changeEverySetting)
    {
        int compared = 0;
        for (const core::FormatEntry& entry : core::FormatCatalogue) {
            Windows w(folder_);
            w.main().show();
            QVERIFY(QTest::qWaitForWindowExposed(&w.main()));
            const std::string outFolder = out_.path().toStdString();
            find<QLineEdit>(w, "Edit1")->setText(QString::fromStdString(outFolder));
            w.main().JobList().Append("/clips/source clip.rmvb", RowTexts);
            choose(w, "ComboOutputFormat", std::string(entry.name));

            cli::ChoicePanel panel;
            panel.ChooseFormat(entry);
            panel.SetOutputFolder(outFolder);

            if (changeEverySetting) {
                for (const auto& setting : cli::ChoicePanel::Settings) {
                    const core::ChoiceMenu& menu = panel.Sheet().*(setting.menu);
                    if (!menu.enabled || menu.Count() < 2) continue;
                    // The last item, typed as a user would: other case, blanks squeezed.
                    const std::string item = menu.items.back();
                    QVERIFY(!panel.Choose(setting.option, item));
                    choose(w, WidgetOf(setting.option), item);
                }
                panel.SetVolume(2);
                find<QSlider>(w, "TrackBar1")->setValue(2);
            }
            const std::string key = core::LowerAZ(std::string(entry.key));
            const core::EncoderCall fromWindow = windowCall(w);
            const core::EncoderCall fromConsole = consoleCall(panel, w.main().State().appFolder, key);
            QVERIFY2(!fromWindow.text.empty(), entry.name.data());
            QCOMPARE(QString::fromStdString(fromConsole.text), QString::fromStdString(fromWindow.text));
            QVERIFY(fromConsole.arguments == fromWindow.arguments);
            QCOMPARE(QString::fromStdString(fromConsole.outputPath), QString::fromStdString(fromWindow.outputPath));
            ++compared;
        }
        QCOMPARE(compared, core::FormatCount);
    }

private slots:
    void defaultsOfEveryFormat() { compareForEveryFormat(false); }
    void everySettingChangedInEveryFormat() { compareForEveryFormat(true); }
};

QTEST_MAIN(TestSameCalls)
#include "same_calls_test.moc"
