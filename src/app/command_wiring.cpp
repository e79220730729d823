#include "app/command_wiring.h"

#include <QMetaObject>
#include <QThread>
#include <exception>

#include "intake/output_names.h"
#include "platform/platform.h"

namespace app {

namespace {
core::OutputFileSystem PlatformFileSystem()
{
    return {platform::FolderExists, platform::CreateFolder, intake::LookAtOutputName};
}
}  // namespace

UiThreadCommandBuilder::UiThreadCommandBuilder(QObject* window, core::EncoderCommandBuilder& builder)
    : window_(window), builder_(builder)
{
}

void UiThreadCommandBuilder::BuildEncoderCommand(core::InputMode mode, const std::string& sourcePath, int jobIndex,
                                                 core::EncoderCall& call)
{
    if (!window_ || QThread::currentThread() == window_->thread()) {
        builder_.BuildEncoderCommand(mode, sourcePath, jobIndex, call);
        return;
    }
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        window_.data(),
        [&] {
            try {
                builder_.BuildEncoderCommand(mode, sourcePath, jobIndex, call);
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure) std::rethrow_exception(failure);
}

CommandWiring::CommandWiring(QObject* window, QLineEdit* edit1Widget, QCheckBox* overwriteBox,
                             const ControlsWith& controls, core::RunState& state)
    : edit1(edit1Widget),
      checkBoxOverWrite(overwriteBox),
      builder(controls(edit1, checkBoxOverWrite), state, PlatformFileSystem()),
      forAnyThread(window, builder)
{
}

}  // namespace app
