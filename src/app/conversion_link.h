#pragma once
// The conversion engine over the main window: the window's controls as the engine sees them, and
// the hand-off that carries the worker's work onto the window's thread.

#include <QCheckBox>
#include <QProgressBar>
#include <QTimer>

#include "app/qt_controls.h"
#include "app/qt_conversion_controls.h"
#include "app/qt_hand_off.h"
#include "engine/conversion_engine.h"

namespace app {

class TForm1;

struct ConversionWidgets {
    QProgressBar* progressBar1;
    QTimer* conversionCountTimer;
    QWidget* convertNowButton;
    QWidget* addFileButton;
    QWidget* listView1;          // its popup menu is switched off while a batch runs
    QCheckBox* checkBoxShutDown;
};

class ConversionLink {
public:
    ConversionLink(TForm1& form, const ConversionWidgets& widgets, const engine::EngineTimings& timings);
    engine::ConversionEngine& Engine() { return engine_; }

private:
    QtHandOff handOff_;
    BarControl progressBar1_;
    FunctionTextField statusPanel1_;
    TimerSwitch conversionCountTimer_;
    WidgetSwitch convertNowButton_, addFileButton_;
    PopupSwitch popupListView1_;
    CheckBoxCheck checkBoxShutDown_;
    ForwardingPrompt prompt_;
    engine::ConversionEngine engine_;  // last, so it ends the batch while everything above still exists
};

}  // namespace app
