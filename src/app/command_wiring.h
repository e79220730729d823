#pragma once
// The encoder-call builder of the main window, and the two controls the window holds only as
// widgets that a job's choices are taken from: the output folder field and the options window's
// overwrite box.

#include "app/qt_controls.h"
#include "core/command_builder.h"

namespace app {

struct CommandWiring {
    CommandWiring(QLineEdit* edit1Widget, QCheckBox* overwriteBox, core::RunState& state);

    PathLineEdit edit1;
    CheckBoxCheck checkBoxOverWrite;
    // Reads only the jobs it is given, so it may be called from any thread.
    core::CommandBuilder builder;
};

}  // namespace app
