/*
 * Runs the engine's pause with a callback that handles pending Qt events, so slots may run before
 * it returns.
 */
#include "app/responsive_pause.h"

#include <QCoreApplication>

#include "engine/pause.h"

namespace app {

void PauseKeepingWindowResponsive(std::uint32_t ms)
{
    engine::PauseMilliseconds(ms, [] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
}

}  // namespace app
