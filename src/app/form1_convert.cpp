// Converting: "Convert Now !", "Stop Convert" and the stall watchdog's timer, wired to the engine.
#include "app/conversion_link.h"
#include "app/form1.h"
#include "app/options_window.h"
#include "app/ui_form1.h"
#include "intake/output_reading.h"

namespace app {

namespace {
constexpr int OutputSizePanel = 1;
}

ConversionLink::ConversionLink(TForm1& form, const ConversionWidgets& widgets, const engine::EngineTimings& timings)
    : progressBar1_(widgets.progressBar1),
      statusPanel1_([&form] { return form.StatusPanelText(OutputSizePanel).toStdString(); },
                    [&form](const std::string& text) { form.SetStatusPanelText(OutputSizePanel, QString::fromStdString(text)); }),
      conversionCountTimer_(widgets.conversionCountTimer),
      convertNowButton_(widgets.convertNowButton),
      addFileButton_(widgets.addFileButton),
      popupListView1_(widgets.listView1),
      checkBoxShutDown_(widgets.checkBoxShutDown),
      prompt_([&form]() -> core::Prompt& { return form.Prompt(); }),
      engine_(form.State(),
              {&form.JobList(), &progressBar1_, &statusPanel1_, &conversionCountTimer_, &convertNowButton_,
               &addFileButton_, &popupListView1_, &checkBoxShutDown_, &prompt_},
              {[&form] { return form.CheckRequiredFiles(); }, [&form] { form.LockControls(); },
               [&form] { form.UnlockControls(); }, [&form] { form.StartShutdownCountdown(); },
               [&form] { form.BatchEnded(); }, intake::CheckOutput, {}},
              form.CommandBuilder(), handOff_, timings)
{
}

engine::ConversionEngine& TForm1::Conversion()
{
    if (!conversion_) UseConversionTimings({});
    return conversion_->Engine();
}

void TForm1::UseConversionTimings(const engine::EngineTimings& timings)
{
    conversion_.reset();
    conversionCountTimer_.setInterval(timings.watchdogIntervalMs);
    conversion_ = std::make_unique<ConversionLink>(
        *this,
        ConversionWidgets{ui_->ProgressBar1, &conversionCountTimer_, ui_->ConvertNowButton,
                          ui_->AddFileButton, ui_->ListView1, form4_->CheckBoxShutDown()},
        timings);
}

void TForm1::ConvertNowButtonClick()
{
    timerTimeLeft_.start();
    Conversion().ConvertNowButtonClick();
}

void TForm1::StopConvertButtonClick() { Conversion().StopConvertButtonClick(); }

void TForm1::ConversionCountTimerTimer() { Conversion().ConversionCountTimerTimer(); }

}  // namespace app
