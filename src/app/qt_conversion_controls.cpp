/*
 * Maps an on/off switch to a QTimer, whose start() would restart a running interval.
 */
#include "app/qt_conversion_controls.h"

namespace app {

void TimerSwitch::SetEnabled(bool enabled)
{
    if (!enabled)
        timer_->stop();
    else if (!timer_->isActive())
        timer_->start();
}

}  // namespace app
