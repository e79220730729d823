/*
 * Posts RunPending to the window thread's event loop through receiver_.
 */
#include "app/qt_hand_off.h"

#include <QMetaObject>

namespace app {

void QtHandOff::WakeWindowThread()
{
    QMetaObject::invokeMethod(
        &receiver_, [this] { RunPending(); }, Qt::QueuedConnection);
}

}  // namespace app
