#pragma once
// The encoder-call builder over the main window's controls, as the conversion engine uses it.

#include <QObject>
#include <QPointer>
#include <functional>

#include "app/qt_controls.h"
#include "core/command_builder.h"

namespace app {

// Runs the real builder on the window's own thread: a worker's call waits there until the
// controls have been read, so widgets are never touched from another thread. Errors of the build
// reach the caller on its own thread.
class UiThreadCommandBuilder : public core::EncoderCommandBuilder {
public:
    UiThreadCommandBuilder(QObject* window, core::EncoderCommandBuilder& builder);
    void BuildEncoderCommand(core::InputMode mode, const std::string& sourcePath, int jobIndex,
                             core::EncoderCall& call) override;

private:
    QPointer<QObject> window_;
    core::EncoderCommandBuilder& builder_;
};

// The builder with the two controls the window holds only as widgets: the output folder field and
// the options window's overwrite box. The window names the rest of the controls.
struct CommandWiring {
    using ControlsWith = std::function<core::CommandControls(const core::TextField& edit1,
                                                             const core::Check& checkBoxOverWrite)>;
    CommandWiring(QObject* window, QLineEdit* edit1Widget, QCheckBox* overwriteBox, const ControlsWith& controls,
                  core::RunState& state);

    LineEditField edit1;
    CheckBoxCheck checkBoxOverWrite;
    core::CommandBuilder builder;
    UiThreadCommandBuilder forAnyThread;
};

}  // namespace app
